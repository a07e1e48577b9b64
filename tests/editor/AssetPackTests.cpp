/*
 * Builds small pack files, opens them through AssetPack and checks what lookups, image loads and
 * font loads give back. PackBytes lays out the file, TemporaryPackFile holds it and fetch turns a
 * lookup into a string, so a miss compares as empty. The numbers rest on one layout: a 32-byte
 * header, 72 bytes per entry with a 64-byte name field, then the data. Some tests change the file
 * while the pack is open, which tells cached bytes from fresh reads. The last test is about
 * resolveDataFile and needs no pack.
 */
#include "AssetPack.h"
#include "PackBytes.h"

#include "../support/JuceTestEnvironment.h"
#include "../support/TestDataFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

namespace
{
// A null pointer becomes an empty string whatever size says. Otherwise exactly size bytes are
// copied, embedded NULs included.
std::string asString (const void* bytes, int size)
{
    return bytes == nullptr ? std::string() : std::string (static_cast<const char*> (bytes), (size_t) size);
}

// Looks a name up and checks the contract on the way: the pointer is null exactly when the size is
// 0. The asset is not released, so a later fetch of the same name can be answered from the cache.
std::string fetch (AssetPack& pack, const char* name)
{
    // Starts at -1 so that a miss which leaves the size untouched fails the check below.
    int size = -1;
    const void* bytes = pack.getAsset (name, size);
    EXPECT_EQ (bytes == nullptr, size == 0) << name;
    return asString (bytes, size);
}

// A small real PNG.
std::string pngBytes (int w, int h)
{
    juce::Image image (juce::Image::ARGB, w, h, true);
    // ImagesDecodeAndTinyOnesAreNull looks for this red pixel after the round trip through PNG.
    image.setPixelAt (0, 0, juce::Colours::red);
    juce::MemoryOutputStream out;
    juce::PNGImageFormat().writeImageToStream (image, out);
    return std::string (static_cast<const char*> (out.getData()), out.getDataSize());
}

void overwriteAt (const juce::File& file, std::streamoff position, const std::string& bytes)
{
    // Opening with both in and out keeps the existing contents; out alone would empty the file.
    // Binary mode keeps bytes and offsets exact.
    std::fstream stream (file.getFullPathName().toStdString(), std::ios::in | std::ios::out | std::ios::binary);
    stream.seekp (position);
    stream.write (bytes.data(), (std::streamsize) bytes.size());
}
} // namespace

TEST (AssetPack, FindsEntriesByExactNameAndLowerIndexWins)
{
    // The file object is declared before the pack, here and below, so the pack is destroyed first.
    TemporaryPackFile f (PackBytes()
                             .add ("led_red.png", "first")
                             .add ("led_red.png", "second")
                             .add ("Knob.png", "knob")
                             .build());
    AssetPack pack (f.file);
    ASSERT_TRUE (pack.isOpen());
    // The duplicate counts as an entry of its own, though no lookup by name reaches it.
    EXPECT_EQ (pack.getNumEntries(), 3);

    EXPECT_EQ (fetch (pack, "led_red.png"), "first");
    EXPECT_EQ (fetch (pack, "Knob.png"), "knob");
    EXPECT_EQ (fetch (pack, "knob.png"), "") << "case matters";
    EXPECT_EQ (fetch (pack, "led_red"), "") << "a prefix of a name is not the name";
    EXPECT_EQ (fetch (pack, "led_red.png.x"), "") << "a longer name is not the name";
    EXPECT_EQ (fetch (pack, ""), "");
}

TEST (AssetPack, PackWithNoEntriesIsPresentButEmpty)
{
    // A header with a count of 0 and no table is a valid pack, unlike the zero-byte file among the
    // malformed cases, which does not open.
    TemporaryPackFile f (PackBytes().build());
    AssetPack pack (f.file);
    EXPECT_TRUE (pack.isOpen());
    EXPECT_EQ (pack.getNumEntries(), 0);
    EXPECT_EQ (fetch (pack, "led_red.png"), "");
}

TEST (AssetPack, LookupsShareOneReadUntilReleased)
{
    // Two entries put the first data byte at 32 + 72 * 2 = 176, where "AAAA" starts. The overwrite
    // below also has four bytes, so the table stays true.
    TemporaryPackFile f (PackBytes().add ("a.png", "AAAA").add ("b.png", "BBBB").build());
    AssetPack pack (f.file);

    int size1 = 0, size2 = 0;
    const void* first = pack.getAsset ("a.png", size1);
    ASSERT_NE (first, nullptr);

    // Change the bytes on disk: a cached lookup must not read the file again.
    overwriteAt (f.file, 32 + 72 * 2, "ZZZZ");
    const void* second = pack.getAsset ("a.png", size2);
    EXPECT_EQ (second, first);
    EXPECT_EQ (asString (second, size2), "AAAA");

    pack.releaseAsset ("never-fetched.png"); // changes nothing
    EXPECT_EQ (pack.getAsset ("a.png", size2), first);

    // From here on first and second must not be read, since their block has been released.
    pack.releaseAsset ("a.png");
    EXPECT_EQ (fetch (pack, "a.png"), "ZZZZ") << "after release the file is read again";
}

TEST (AssetPack, MissingOrForeignFilesGiveNoPack)
{
    TestDataFolder folder;
    const auto missing = folder.root.getChildFile ("nothing.qma");
    const auto directory = folder.root.getChildFile ("appdata");
    directory.createDirectory();

    // An empty path, a path with nothing there and a directory behave alike: the pack stays
    // closed, yet lookups and loaders can still be called and give a miss, a null image or the
    // default font.
    for (const auto& file : { juce::File(), missing, directory })
    {
        AssetPack pack (file);
        EXPECT_FALSE (pack.isOpen()) << file.getFullPathName();
        EXPECT_EQ (fetch (pack, "led_red.png"), "");
        EXPECT_TRUE (loadImage (pack, "led_red.png").isNull());
        EXPECT_EQ (loadFont (pack, "fonts/overpass-regular.ttf").getTypefaceName(), juce::Font().getTypefaceName());
    }
}

// Malformed packs: what the file holds decides what is read, never the sizes it claims.
struct MalformedPack
{
    const char* what;
    // The whole file as it goes to disk; std::string carries the embedded NULs.
    std::string bytes;
    // A damaged tag or table refuses the whole pack, while a bad entry costs just that asset, so
    // the pack still opens.
    bool opens;
    std::string name;        // looked up after opening
    std::string expected;    // its bytes; empty for a miss
};

class MalformedPacks : public ::testing::TestWithParam<MalformedPack> {};

TEST_P (MalformedPacks, AreRefusedOrGiveMissingEntries)
{
    const auto& c = GetParam();
    TemporaryPackFile f (c.bytes);
    AssetPack pack (f.file);
    EXPECT_EQ (pack.isOpen(), c.opens) << c.what;
    // Refused packs are looked up as well: a closed pack must answer with a miss.
    EXPECT_EQ (fetch (pack, c.name.c_str()), c.expected) << c.what;
    // A second look must agree (nothing half-cached).
    EXPECT_EQ (fetch (pack, c.name.c_str()), c.expected) << c.what;
}

std::vector<MalformedPack> malformedPacks()
{
    // 32 + 72 + 4 = 108 bytes, with the data starting at 104. The numbers in the cases below are
    // chosen against these two.
    const std::string good = PackBytes().add ("a.png", "DATA").build();
    std::vector<MalformedPack> cases;

    cases.push_back ({ "empty file", "", false, "a.png", "" });
    cases.push_back ({ "7 bytes", good.substr (0, 7), false, "a.png", "" });
    {
        // The right tag reads "ramq" at the start of the file, as the case with position 0 shows
        // further down; this value stores the same four bytes reversed.
        PackBytes p; p.add ("a.png", "DATA"); p.tag = 0x72616d71;
        cases.push_back ({ "tag in the wrong byte order", p.build(), false, "a.png", "" });
    }
    // One entry needs 32 + 72 = 104 bytes and this leaves 102.
    cases.push_back ({ "table cut short", good.substr (0, 32 + 70), false, "a.png", "" });
    {
        // The count has to be held against the file's length before a table is allocated. In
        // 32-bit arithmetic 0xffffffff * 72 wraps to 0xffffffb8, so the product needs a wider
        // type.
        PackBytes p; p.add ("a.png", "DATA"); p.overrideCount = true; p.count = 0xffffffffu;
        cases.push_back ({ "count of 2^32 - 1 (about 300 GB of table)", p.build(), false, "a.png", "" });
    }
    {
        // Two entries need 32 + 144 = 176 bytes and the file has 108, so the data must not be
        // taken for the start of a second entry.
        PackBytes p; p.add ("a.png", "DATA"); p.overrideCount = true; p.count = 2;
        cases.push_back ({ "count one more than the table holds", p.build(), false, "a.png", "" });
    }
    cases.push_back ({ "well-formed", good, true, "a.png", "DATA" });
    // The file now ends at 107 while the entry ends at 108. The table is whole, so the pack opens,
    // and the asset is a miss rather than three bytes.
    cases.push_back ({ "data cut short after the table", good.substr (0, good.size() - 1), true, "a.png", "" });

    // Builds a pack of one entry after letting modify change it. The override flags put the given
    // number into the table in place of the one that fits the data.
    const auto withEntry = [] (auto modify)
    {
        PackBytes p;
        p.add ("a.png", "DATA");
        modify (p.entries[0]);
        return p.build();
    };
    // 104 + 5 = 109, one byte past the end at 108: the smallest excess there is.
    cases.push_back ({ "size past the end", withEntry ([] (auto& e) { e.overrideSize = true; e.size = 5; }), true, "a.png", "" });
    // From 2^31 up the number is negative when read as a signed 32-bit int, so a bare "not larger
    // than the file" comparison would let it through. The same goes for the positions below.
    cases.push_back ({ "size of 2^31", withEntry ([] (auto& e) { e.overrideSize = true; e.size = 0x80000000u; }), true, "a.png", "" });
    cases.push_back ({ "size 0xffffffff (negative)", withEntry ([] (auto& e) { e.overrideSize = true; e.size = 0xffffffffu; }), true, "a.png", "" });
    cases.push_back ({ "position past the end", withEntry ([] (auto& e) { e.overridePosition = true; e.position = 1000; }), true, "a.png", "" });
    cases.push_back ({ "position of 2^31", withEntry ([] (auto& e) { e.overridePosition = true; e.position = 0x80000000u; }), true, "a.png", "" });
    cases.push_back ({ "position 0xfffffffc (negative)", withEntry ([] (auto& e) { e.overridePosition = true; e.position = 0xfffffffcu; }), true, "a.png", "" });
    // Each number is positive on its own, but their sum is 0xfffffffe, which is -2 as a signed
    // 32-bit int. It takes a wider type or a subtraction to see that the entry ends past the file.
    cases.push_back ({ "position and size that wrap around 2^32",
                       withEntry ([] (auto& e) { e.overridePosition = true; e.position = 0x7fffffffu; e.overrideSize = true; e.size = 0x7fffffffu; }), true, "a.png", "" });
    // The data may lie anywhere inside the file: position 0 with size 4 is in range and gives the
    // tag itself.
    cases.push_back ({ "entry pointing into the table", withEntry ([] (auto& e) { e.overridePosition = true; e.position = 0; }), true, "a.png", "ramq" });
    // An entry without bytes counts as missing, since fetch wants a null pointer with size 0.
    cases.push_back ({ "size 0", withEntry ([] (auto& e) { e.overrideSize = true; e.size = 0; }), true, "a.png", "" });

    {
        // A name field of 64 bytes with no NUL: no name can match it, not even its own 63-byte prefix.
        PackBytes p;
        p.add (std::string (64, 'x'), "DATA");
        cases.push_back ({ "name field without NUL (63-byte prefix)", p.build(), true, std::string (63, 'x'), "" });
        cases.push_back ({ "name field without NUL (64-byte name)", p.build(), true, std::string (64, 'x'), "" });
    }
    {
        PackBytes p;
        // With its closing NUL the name fills the 64-byte field exactly, so this is the longest
        // name that can be found.
        p.add (std::string (63, 'y'), "DATA");
        cases.push_back ({ "63-byte name", p.build(), true, std::string (63, 'y'), "DATA" });
    }
    {
        // The lower index wins even when its data is unusable: the name is taken, the asset missing.
        PackBytes p;
        p.add ("a.png", "BAD!").add ("a.png", "GOOD");
        p.entries[0].overrideSize = true;
        p.entries[0].size = 0x80000000u;
        cases.push_back ({ "broken lower-index duplicate", p.build(), true, "a.png", "" });
    }
    return cases;
}

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of
// MalformedPack. Failures then show the description instead of a dump of raw bytes.
void PrintTo (const MalformedPack& c, std::ostream* os) { *os << c.what; }

// The list is built while gtest registers the tests, before any test body runs. Instances are
// numbered in list order, so inserting a case shifts the numbers after it.
INSTANTIATE_TEST_SUITE_P (AssetPack, MalformedPacks, ::testing::ValuesIn (malformedPacks()));

TEST (AssetPack, FileShrinkingAfterOpeningGivesMissingEntry)
{
    // The file has 32 + 72 + 4096 = 4200 bytes. Cut to 200 it keeps the whole table and 96 data
    // bytes, and the lookup must give a miss, not those 96.
    TemporaryPackFile f (PackBytes().add ("a.png", std::string (4096, 'a')).build());
    AssetPack pack (f.file);
    ASSERT_TRUE (pack.isOpen());

    // The table said 4096 bytes; the file now ends inside them.
    ASSERT_TRUE (f.file.getSize() > 200);
    ::truncate (f.file.getFullPathName().toRawUTF8(), 200);
    EXPECT_EQ (fetch (pack, "a.png"), "");
}

TEST (AssetPack, ImagesDecodeAndTinyOnesAreNull)
{
    const auto png = pngBytes (6, 4);
    // A PNG signature alone takes 8 bytes, so the pieces of 4 and 5 bytes cannot be recognised as
    // one. junk.png is long enough to be examined but matches no image format.
    TemporaryPackFile f (PackBytes()
                             .add ("img.png", png)
                             .add ("four.png", png.substr (0, 4))
                             .add ("five.png", png.substr (0, 5))
                             .add ("junk.png", "this is not an image at all")
                             .build());
    AssetPack pack (f.file);

    const auto image = loadImage (pack, "img.png");
    ASSERT_TRUE (image.isValid());
    EXPECT_EQ (image.getWidth(), 6);
    EXPECT_EQ (image.getHeight(), 4);
    EXPECT_EQ (image.getPixelAt (0, 0).getARGB(), 0xffff0000u);

    EXPECT_TRUE (loadImage (pack, "four.png").isNull());
    EXPECT_TRUE (loadImage (pack, "five.png").isNull());
    EXPECT_TRUE (loadImage (pack, "junk.png").isNull());
    EXPECT_TRUE (loadImage (pack, "absent.png").isNull());

    // loadImage releases the bytes: the next lookup is a fresh read, the pointer a new block.
    int size = 0;
    const void* before = pack.getAsset ("img.png", size);
    pack.releaseAsset ("img.png");
    // Four entries put the first asset at 32 + 72 * 4 = 320, so this replaces the first byte of
    // img.png.
    overwriteAt (f.file, 32 + 72 * 4, "X");
    // A new block may land at the old address, so the changed byte is what proves the fresh read
    // and the pointers are not compared. before must not be dereferenced any more.
    const void* after = pack.getAsset ("img.png", size);
    ASSERT_NE (after, nullptr);
    EXPECT_EQ (static_cast<const char*> (after)[0], 'X');
    (void) before;
}

TEST (AssetPack, FontsComeFromThePackAndStayCached)
{
    const auto fontFile = juce::File (SIVO_FONT_DIR).getChildFile ("Overpass-Regular.ttf");
    juce::MemoryBlock fontData;
    ASSERT_TRUE (fontFile.loadFileAsData (fontData));

    TemporaryPackFile f (PackBytes()
                             .add ("fonts/overpass-regular.ttf", std::string (static_cast<const char*> (fontData.getData()), fontData.getSize()))
                             .build());
    AssetPack pack (f.file);

    const auto font = loadFont (pack, "fonts/overpass-regular.ttf");
    EXPECT_EQ (font.getTypefaceName(), "Overpass");
    // loadFont hands out fonts at height 14; callers set their own height afterwards.
    EXPECT_FLOAT_EQ (font.getHeight(), 14.0f);

    int size = 0;
    const void* first = pack.getAsset ("fonts/overpass-regular.ttf", size);
    EXPECT_EQ (size, (int) fontData.getSize());
    EXPECT_EQ (pack.getAsset ("fonts/overpass-regular.ttf", size), first) << "font bytes stay cached";

    EXPECT_EQ (loadFont (pack, "fonts/missing.ttf").getTypefaceName(), juce::Font().getTypefaceName());
}

TEST (AssetPack, OneTypefacePerFontFile)
{
    const auto fontFile = juce::File (SIVO_FONT_DIR).getChildFile ("Overpass-Regular.ttf");
    const auto boldFile = juce::File (SIVO_FONT_DIR).getChildFile ("Overpass-SemiBold.ttf");
    juce::MemoryBlock regular, semiBold;
    ASSERT_TRUE (fontFile.loadFileAsData (regular));
    ASSERT_TRUE (boldFile.loadFileAsData (semiBold));
    const auto bytes = [] (const juce::MemoryBlock& b) { return std::string (static_cast<const char*> (b.getData()), b.getSize()); };
    const auto packBytes = PackBytes().add ("fonts/overpass-regular.ttf", bytes (regular))
                                      .add ("fonts/overpass-semibold.ttf", bytes (semiBold))
                                      .build();
    TemporaryPackFile f (packBytes);
    AssetPack pack (f.file);

    // Every widget asks for its fonts: they share the typeface made once per file, each at its own height.
    auto label = loadFont (pack, "fonts/overpass-regular.ttf");
    auto title = loadFont (pack, "fonts/overpass-regular.ttf");
    const auto bold = loadFont (pack, "fonts/overpass-semibold.ttf");
    // A juce::Font is a value: a new height changes this copy alone, while the typeface behind the
    // copies stays shared.
    label.setHeight (12.0f);
    title.setHeight (30.0f);
    // Without this, two null typefaces would pass the next comparison as equal.
    ASSERT_NE (label.getTypefacePtr(), nullptr);
    EXPECT_EQ (label.getTypefacePtr().get(), title.getTypefacePtr().get());
    EXPECT_NE (label.getTypefacePtr().get(), bold.getTypefacePtr().get());
    EXPECT_EQ (bold.getTypefaceStyle(), "SemiBold");
    EXPECT_FLOAT_EQ (label.getHeight(), 12.0f);
    EXPECT_FLOAT_EQ (title.getHeight(), 30.0f);
    EXPECT_FLOAT_EQ (loadFont (pack, "fonts/overpass-regular.ttf").getHeight(), 14.0f);
    // 30 / 12 = 2.5, so the same text should come out about 2.5 times as wide; the factor 2 leaves
    // room for rounding.
    EXPECT_GT (title.getStringWidthFloat ("MORPH"), 2.0f * label.getStringWidthFloat ("MORPH"));

    // The typeface outlives the release of its bytes; another pack makes its own.
    pack.releaseAsset ("fonts/overpass-regular.ttf");
    // The typeface is remembered apart from the asset bytes, so loading after the release finds
    // the same one.
    EXPECT_EQ (loadFont (pack, "fonts/overpass-regular.ttf").getTypefacePtr().get(), label.getTypefacePtr().get());
    EXPECT_GT (label.getStringWidthFloat ("MORPH"), 0.0f);
    // Typefaces are kept per pack, not per file. label still holds the first one, so its address
    // cannot be reused and the comparison means something.
    AssetPack other (f.file);
    EXPECT_NE (loadFont (other, "fonts/overpass-regular.ttf").getTypefacePtr().get(), label.getTypefacePtr().get());
}

TEST (AssetPack, BytesThatAreNoFontGiveTheDefaultFont)
{
    const auto fontFile = juce::File (SIVO_FONT_DIR).getChildFile ("Overpass-Regular.ttf");
    juce::MemoryBlock fontData;
    ASSERT_TRUE (fontFile.loadFileAsData (fontData));
    const std::string font (static_cast<const char*> (fontData.getData()), fontData.getSize());

    // JUCE's own typeface code would dereference a null face for each of these.
    TemporaryPackFile f (PackBytes()
                             .add ("junk.ttf", std::string ("\n\0\0\2\0\0\0\n", 8))
                             .add ("cut.ttf", font.substr (0, 64))
                             .add ("png.ttf", std::string ("\x89PNG\r\n\x1a\n", 8))
                             .build());
    // The two short strings above carry explicit lengths because a NUL byte would end a C string
    // early. cut.ttf has a font's 12-byte header and three 16-byte table records but stops soon
    // after, so it starts like a font and lacks the tables it announces.
    AssetPack pack (f.file);
    for (const char* name : { "junk.ttf", "cut.ttf", "png.ttf" })
        EXPECT_EQ (loadFont (pack, name).getTypefaceName(), juce::Font().getTypefaceName()) << name;
}

TEST (ResolveDataFile, EveryComponentMustExist)
{
    // While this object exists, "Sivo" resolves to folder.root, as the check with an empty path
    // shows.
    TestDataFolder folder;
    const auto appdata = folder.root.getChildFile ("appdata");
    appdata.createDirectory();
    const auto pack = appdata.getChildFile ("Assets.qma");
    // One byte is enough: the path is resolved whether or not the file is a valid pack.
    pack.replaceWithText ("x");
    folder.root.getChildFile ("later").getChildFile ("file.txt").create();

    EXPECT_EQ (resolveDataFile ("Sivo", "appdata/Assets.qma"), pack);
    EXPECT_EQ (resolveDataFile ("Sivo", ""), folder.root) << "no tokens: the product folder itself";
    EXPECT_EQ (resolveDataFile ("Sivo", "appdata"), appdata);
    EXPECT_EQ (resolveDataFile ("Sivo", "appdata/Missing.qma"), juce::File());
    // later/file.txt does exist right below the root, so a lookup that skipped the missing
    // component would find it and fail here.
    EXPECT_EQ (resolveDataFile ("Sivo", "missing/later/file.txt"), juce::File()) << "a missing middle folder";
    EXPECT_EQ (resolveDataFile ("Sivo", "later/file.txt"), folder.root.getChildFile ("later/file.txt"));

    folder.root.deleteRecursively();
    EXPECT_EQ (resolveDataFile ("Sivo", ""), juce::File()) << "no product folder";
}
