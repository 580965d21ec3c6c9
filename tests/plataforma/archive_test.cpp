/*
 * Pins down the archive's byte format and its file handling. Most tests store values into a memory
 * vector, compare the bytes with a hand-written list, and load them again through a second
 * archive, so an error made equally in writing and reading still shows. The others feed hand-made
 * input to the readers, or use real paths to check how the text form is chosen and that a stored
 * file replaces the old one only at Close. Input that is cut short or cannot be represented must
 * end in ArchiveError.
 */
#include "plataforma/archive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using plat::Archive;
using plat::ArchiveError;
using Bytes = std::vector<std::uint8_t>;

// The vector is declared before the archive that writes into it, so it outlives it. A memory
// target needs no Close here, unlike a file.
Bytes Store(const std::function<void(Archive&)>& write) {
    Bytes out;
    Archive ar(out, Archive::Mode::Store);
    write(ar);
    return out;
}

Bytes FromString(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

// Fields follow one another with no padding: 4 + 2 + 1 + 4 + 8 + 4 gives 23 bytes. Float 1.0 is
// 0x3F800000 and so appears as 00 00 80 3F; double -2.0 is seven zero bytes and then C0. One more
// read after the last field must throw.
TEST(ArchivePrimitivos, LittleEndianSinRelleno) {
    Bytes b = Store([](Archive& ar) {
        ar.WriteInt(-2);
        ar.WriteWord(0x1234);
        ar.WriteByte(0xAB);
        ar.WriteFloat(1.0f);
        ar.WriteDouble(-2.0);
        ar.WriteUInt(0x00FF0000u);
    });
    Bytes expected = {0xFE, 0xFF, 0xFF, 0xFF, 0x34, 0x12, 0xAB, 0x00, 0x00, 0x80, 0x3F, 0,
                      0,    0,    0,    0,    0,    0,    0xC0, 0x00, 0x00, 0xFF, 0x00};
    EXPECT_EQ(b, expected);

    Archive in(b, Archive::Mode::Load);
    EXPECT_EQ(in.ReadInt(), -2);
    EXPECT_EQ(in.ReadWord(), 0x1234);
    EXPECT_EQ(in.ReadByte(), 0xAB);
    EXPECT_EQ(in.ReadFloat(), 1.0f);
    EXPECT_EQ(in.ReadDouble(), -2.0);
    EXPECT_EQ(in.ReadUInt(), 0x00FF0000u);
    EXPECT_EQ(in.Remaining(), 0u);
    EXPECT_THROW(in.ReadByte(), ArchiveError);
}

struct PrefijoCaso {
    std::size_t length;
    Bytes prefix;
};

class ArchivePrefijo : public ::testing::TestWithParam<PrefijoCaso> {};

// The length takes one byte below 0xFF, then 0xFF and a 16-bit word up to 0xFFFD, then 0xFF,
// 0xFFFF and a 32-bit value. The last form starts at 0xFFFE and not at 0xFFFF, because the word
// 0xFFFE marks a string of 16-bit characters. The table takes lengths on both sides of each
// change.
TEST_P(ArchivePrefijo, EscribeYLeeLasTresFormas) {
    const auto& c = GetParam();
    std::string s(c.length, 'a');
    Bytes b = Store([&](Archive& ar) { ar.WriteCString(s); });
    // Must stop the test on failure: the comparison below walks the whole prefix and would run
    // past a shorter result.
    ASSERT_EQ(b.size(), c.prefix.size() + c.length);
    EXPECT_TRUE(std::equal(c.prefix.begin(), c.prefix.end(), b.begin()));
    Archive in(b, Archive::Mode::Load);
    EXPECT_EQ(in.ReadCString(), s);
}

INSTANTIATE_TEST_SUITE_P(
    Longitudes, ArchivePrefijo,
    ::testing::Values(PrefijoCaso{0, {0x00}}, PrefijoCaso{0xFE, {0xFE}},
                      PrefijoCaso{0xFF, {0xFF, 0xFF, 0x00}},
                      PrefijoCaso{0xFFFD, {0xFF, 0xFD, 0xFF}},
                      PrefijoCaso{0xFFFE, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
                      PrefijoCaso{0x10000, {0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00}}));

// The prefix counts bytes as stored, not as held in memory: the first text is 11 bytes in UTF-8
// but 8 in Windows-1252. WriteString adds neither prefix nor line end, and ReadString drops the
// line end it finds.
TEST(ArchiveTexto, Windows1252EnElArchivoUtf8EnMemoria) {
    Bytes b = Store([](Archive& ar) {
        ar.WriteCString("Tamaño €");
        ar.WriteString("# Función\r\n");
    });
    Bytes expected = {8,   'T', 'a', 'm', 'a', 0xF1, 'o',  ' ', 0x80, '#',
                      ' ', 'F', 'u', 'n', 'c', 'i',  0xF3, 'n', '\r', '\n'};
    EXPECT_EQ(b, expected);
    Archive in(b, Archive::Mode::Load);
    EXPECT_EQ(in.ReadCString(), "Tamaño €");
    std::string line;
    EXPECT_TRUE(in.ReadString(line));
    EXPECT_EQ(line, "# Función");
}

// The third text is a UTF-8 sequence cut after its first byte, which is refused like a character
// with no equivalent. The empty vector shows that conversion comes before any output, so no stray
// length prefix is left behind.
TEST(ArchiveTexto, CaracterFueraDeWindows1252SeRechaza) {
    Bytes out;
    Archive ar(out, Archive::Mode::Store);
    for (const char* s : {"Ωmega", "tarea 😀", "\xC3"}) {
        EXPECT_THROW(ar.WriteCString(s), ArchiveError) << s;
        EXPECT_THROW(ar.WriteString(s), ArchiveError) << s;
    }
    EXPECT_TRUE(out.empty());
}

// These five values have no character assigned in Windows-1252, yet must survive loading and
// storing unchanged.
TEST(ArchiveTexto, BytesIndefinidosVuelvenIguales) {
    Bytes b = {5, 0x81, 0x8D, 0x8F, 0x90, 0x9D};
    Archive in(b, Archive::Mode::Load);
    std::string s = in.ReadCString();
    Bytes again = Store([&](Archive& ar) { ar.WriteCString(s); });
    EXPECT_EQ(again, b);
}

// In "a\rb\r\n" the first "\r" swallows the "b", so the next line is empty. A last line with no
// ending still counts as a line, while empty input gives none.
TEST(ArchiveLineas, ReglaDeFinDeLinea) {
    struct Caso {
        std::string input;
        std::vector<std::string> lines;
    };
    const Caso casos[] = {
        {"", {}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"\r\n\r\n", {"", ""}},
        {"a\rb\r\n", {"a", ""}},  // "\r" takes the byte after it, whatever it is
        {"sin fin", {"sin fin"}},
        {"x\r", {"x"}},
    };
    for (const auto& c : casos) {
        Bytes b = FromString(c.input);
        Archive in(b, Archive::Mode::Load);
        std::vector<std::string> got;
        // Starts with rubbish so that the empty input also proves that a failed read clears the
        // string.
        std::string line = "basura";
        while (in.ReadString(line)) got.push_back(line);
        EXPECT_TRUE(line.empty());
        EXPECT_EQ(got, c.lines) << c.input;
    }
}

// The declared length must be checked against the bytes left before it is used. In the second case
// the word is 0x0100, so 256 bytes are announced and none follow; in the fourth the prefix itself
// is cut short.
TEST(ArchiveErrores, LongitudMayorQueLaEntradaNoReservaMemoria) {
    const Bytes casos[] = {
        {0x05, 'a', 'b'},
        {0xFF, 0x00, 0x01},
        {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},  // 4 GB
        {0xFF, 0xFF},
        {0xFF, 0xFE, 0xFF, 0x01, 'a', 0},  // 16-bit characters
    };
    for (const auto& b : casos) {
        Bytes copy = b;
        Archive in(copy, Archive::Mode::Load);
        EXPECT_THROW(in.ReadCString(), ArchiveError);
    }
}

// Only a name ending in exactly ".txt" selects text; neither another case nor a folder called
// "d.txt" does. These archives are never closed, so the paths are not written.
TEST(ArchiveFichero, FormaDeTextoPorElNombre) {
    struct Caso {
        const char* path;
        bool text;
    };
    const Caso casos[] = {{"/tmp/a.txt", true},  {"/tmp/a.TXT", false}, {"/tmp/a.Txt", false},
                          {"/tmp/a.vbn", false}, {"/tmp/txt", false},   {"/tmp/d.txt/a", false},
                          {".txt", true}};
    for (const auto& c : casos) {
        Archive ar(c.path, Archive::Mode::Store);
        EXPECT_EQ(ar.IsTextForm(), c.text) << c.path;
    }
    Bytes mem;
    EXPECT_FALSE(Archive(mem, Archive::Mode::Store).IsTextForm());
}

TEST(ArchiveFichero, GuardadoAtomico) {
    auto dir = std::filesystem::temp_directory_path() / "vebrin_archive_test";
    std::filesystem::remove_all(dir);
    // Starts from an empty folder, since the count of its entries further down would be upset by
    // remains of an earlier run.
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "g.vbn").string();
    { std::ofstream(path) << "anterior"; }
    {
        Archive ar(path, Archive::Mode::Store);
        ar.WriteInt(7);
        // Abandoned without Close: the previous file stays.
    }
    {
        std::ifstream in(path);
        std::string s;
        in >> s;
        EXPECT_EQ(s, "anterior");
    }
    {
        Archive ar(path, Archive::Mode::Store);
        ar.WriteInt(7);
        ar.Close();
    }
    Archive in(path, Archive::Mode::Load);
    EXPECT_EQ(in.ReadInt(), 7);
    // Only the target may remain: neither the abandoned archive nor the closed one may leave a
    // temporary file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);

    EXPECT_THROW(Archive((dir / "no_existe").string(), Archive::Mode::Load), ArchiveError);
    EXPECT_THROW(Archive(dir.string(), Archive::Mode::Load), ArchiveError);
    // Opening for Store in a missing folder does not throw; the failure appears at Close, so
    // callers must call it to learn whether the file was saved.
    Archive bad((dir / "falta" / "x.vbn").string(), Archive::Mode::Store);
    bad.WriteInt(1);
    EXPECT_THROW(bad.Close(), ArchiveError);

    // The whole file as it is, NUL bytes and line ends included; nothing
    // for a file that is not there or a folder.
    const std::string bytes("a\0b\r\n\xff", 6);
    plat::WriteFileAtomically(path, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    EXPECT_EQ(plat::ReadWholeFile(path), bytes);
    EXPECT_EQ(plat::ReadWholeFile((dir / "no_existe").string()), std::nullopt);
    EXPECT_EQ(plat::ReadWholeFile(dir.string()), std::nullopt);
    std::filesystem::remove_all(dir);
}

}  // namespace
