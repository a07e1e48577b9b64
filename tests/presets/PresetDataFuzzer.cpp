// Preset data from outside (files, imports, messages): the test, the extraction and the header
// operations must never crash, and must agree with each other.
#include "PresetDataFormat.h"
#include "PresetNames.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace
{
void require (bool condition)
{
    // A trap stops the fuzzer in each build type, while assert compiles to nothing once NDEBUG is
    // defined.
    if (! condition)
        __builtin_trap();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    if (size > 1 << 20)
        return 0;

    // The first byte picks the accepted header-less size; the rest is the data.
    const int acceptedSizes[] = { 64, PresetData::anySize, 0, 16, 80 };
    // A first byte of 7 gives 7 % 5 = 2 and so the size 0. Empty input has no byte to read and
    // takes 64.
    const int accepted = size > 0 ? acceptedSizes[data[0] % 5] : 64;
    const uint8_t* bytes = size > 0 ? data + 1 : data;
    const size_t count = size > 0 ? size - 1 : 0;

    const bool valid = PresetData::isValid (bytes, count, accepted);
    // The size cap above keeps count within int.
    const auto extracted = PresetData::extract (bytes, (int) count, accepted);
    require (valid == (extracted != nullptr));

    juce::MemoryBlock block (bytes, count);
    require (PresetData::isValid (block, accepted) == valid);
    if (extracted != nullptr)
    {
        const bool tagged = PresetData::startsWithMakerTag (block);
        // A tagged block loses exactly its header, an untagged one comes back whole.
        require (extracted->getSize() == (tagged ? count - PresetDataHeader::size : count));
        if (extracted->getSize() > 0)
            require (std::memcmp (extracted->getData(), bytes + (count - extracted->getSize()), extracted->getSize()) == 0);
    }

    // The data may carry no header, so the one thing certain here is that stripping does not grow
    // it.
    juce::MemoryBlock stripped (block);
    PresetData::stripHeader (stripped);
    require (stripped.getSize() <= count);

    PresetData::addHeader (block, PresetDataHeader::currentVersion);
    require (block.getSize() == count + PresetDataHeader::size);
    // Any payload is accepted behind a current header, whatever the accepted size; a header alone
    // is not.
    require (PresetData::isValid (block, accepted) == (count > 0));
    PresetData::stripHeader (block);
    // One strip undoes one add, even when the data itself began with a tag. The zero test keeps
    // memcmp from being handed a null pointer.
    require (block.getSize() == count && (count == 0 || std::memcmp (block.getData(), bytes, count) == 0));

    // Names as the listing lets them through: well-formed UTF-8 only.
    if (! PresetNames::isWellFormedUtf8 (reinterpret_cast<const char*> (bytes), count))
        return 0;
    const auto name = juce::String::fromUTF8 (reinterpret_cast<const char*> (bytes), (int) count);
    const auto shown = PresetNames::makeDisplayName (name, (count & 1) != 0);
    (void) PresetNames::nameHash (shown);
    (void) PresetNames::showsAsText (shown);
    const auto form = PresetNames::displayForm (shown);
    // Applying the form twice must change nothing, or names compared by it could disagree.
    require (PresetNames::displayForm (form) == form);
    if (PresetNames::isPortablePresetName (name, PresetData::fileExtension))
        require (! name.containsAnyOf ("/\\:") && name.isNotEmpty());
    require (PresetNames::compareFoldingAsciiCase (name, name) == 0);
    return 0;
}
