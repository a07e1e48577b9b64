// Rendering cost of the instrument channel at 44100 Hz with its default parameters.
#include "InstrumentChannel.h"
#include "ParameterTable.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
constexpr int blockSize = 512;
constexpr float rate = 44100.0f;

void renderBlock (InstrumentChannel& channel)
{
    channel.beginBlock();
    for (int j = 0; j < blockSize; ++j)
    {
        float frame[2] = { 0.0f, 0.0f };
        channel.renderFrame (j, frame);
        benchmark::DoNotOptimize (frame);
    }
}

// The processor's per-block parameter feed: every parameter ramps to its value over the block.
void feedParameters (InstrumentChannel& channel)
{
    for (int i = 0; i < channel.getNumParameters(); ++i)
        channel.setParameterSmoothed (i, channel.getParameterTarget (i), blockSize / (double) rate);
}

// voices notes held past their attack, then the processor's feed and one block per iteration.
// Shown with an SI prefix: "25n" is 25 ns per voice and sample (with one voice, per frame).
void renderVoicesSounding (benchmark::State& state, int voices)
{
    auto channel = std::make_unique<InstrumentChannel> (nullptr, nullptr, rate);
    for (int n = 0; n < voices; ++n)
        channel->processMidiMessage (0x90, (uint8_t) (36 + n), 100, 0, true);
    // Past the attack, so every voice sounds at its sustain level.
    for (int b = 0; b < 40; ++b)
        renderBlock (*channel);

    for (auto _ : state)
    {
        feedParameters (*channel);
        renderBlock (*channel);
    }
    const double voiceSamples = (double) state.iterations() * blockSize * voices;
    state.counters["seconds_per_voice_sample"] = benchmark::Counter (voiceSamples, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_ThirtyTwoVoicesSounding (benchmark::State& state) { renderVoicesSounding (state, InstrumentChannel::voiceCount); }
// Few voices, where the channel's own per-frame work (ramps, chorus, volume) weighs most.
void BM_FourVoicesSounding (benchmark::State& state) { renderVoicesSounding (state, 4); }
void BM_OneVoiceSounding (benchmark::State& state) { renderVoicesSounding (state, 1); }

void BM_NoVoiceSounding (benchmark::State& state)
{
    auto channel = std::make_unique<InstrumentChannel> (nullptr, nullptr, rate);
    for (auto _ : state)
    {
        feedParameters (*channel);
        renderBlock (*channel);
    }
    const double frames = (double) state.iterations() * blockSize;
    state.counters["seconds_per_frame"] = benchmark::Counter (frames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Silence after two automation moves that end a hair from their targets (Wobble 0.5 -> 0.3 and
// Chorus 0.5 -> 0.9, each over one block), once the chorus has emptied: it should cost what the
// silence of a fresh channel costs.
void BM_IdleAfterAutomationMoves (benchmark::State& state)
{
    auto channel = std::make_unique<InstrumentChannel> (nullptr, nullptr, rate);
    const double seconds = blockSize / (double) rate;
    channel->setParameter (paramWobble, 0.5f);
    channel->setParameter (paramChorus, 0.5f);
    feedParameters (*channel);
    renderBlock (*channel);
    channel->setParameterSmoothed (paramWobble, 0.3f, seconds);
    channel->setParameterSmoothed (paramChorus, 0.9f, seconds);
    // Past the chorus lines' 4.5 s, so that they hold only zeros again.
    for (int b = 0; b < 500; ++b)
    {
        feedParameters (*channel);
        renderBlock (*channel);
    }

    for (auto _ : state)
    {
        feedParameters (*channel);
        renderBlock (*channel);
    }
    const double frames = (double) state.iterations() * blockSize;
    state.counters["seconds_per_frame"] = benchmark::Counter (frames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_ChannelConstruction (benchmark::State& state)
{
    for (auto _ : state)
    {
        auto channel = std::make_unique<InstrumentChannel> (nullptr, nullptr, rate);
        benchmark::DoNotOptimize (channel.get());
    }
}
} // namespace

BENCHMARK (BM_ThirtyTwoVoicesSounding)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_FourVoicesSounding)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_OneVoiceSounding)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_NoVoiceSounding)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_IdleAfterAutomationMoves)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_ChannelConstruction)->Unit (benchmark::kMillisecond);

BENCHMARK_MAIN();
