#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "error.h"

namespace plat {

// Binary primitives (little-endian), length-prefixed strings and lines over a
// named file or a memory buffer. Strings are UTF-8 in memory and Windows-1252
// in the archive. Every failure raises ArchiveError.
//
// Storing on a file collects the bytes in memory; Close() writes them to a
// temporary file beside the target and renames it into place, so a failed or
// abandoned save never touches the previous file.
class Archive {
  public:
    enum class Mode { Store, Load };

    // Opens the named file. Loading reads the whole file; a missing or
    // unreadable file raises ArchiveError(InputOutput).
    Archive(const std::string& path, Mode mode);
    // Storing appends to `buffer`; loading reads it from the start. The buffer
    // must outlive the archive. `name`, when given, stands for a file name: it
    // selects the form and names the input in messages.
    Archive(std::vector<std::uint8_t>& buffer, Mode mode, const std::string& name = "");
    // Loading from bytes the archive copies; `name` stands for the file name
    // (it selects the form and names the input in messages).
    static std::unique_ptr<Archive> FromBytes(const void* data, std::size_t size,
                                              const std::string& name = "");

    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;
    ~Archive();

    bool IsStoring() const { return mode_ == Mode::Store; }
    bool IsLoading() const { return mode_ == Mode::Load; }

    // The path given at construction, empty for memory.
    const std::string& FilePath() const { return path_; }
    // The name part of the path (after the last '/'), empty for memory.
    std::string FileName() const;
    // True exactly when the file name ends in ".txt" (byte comparison).
    bool IsTextForm() const;

    // Finishes a file store (temporary file, then rename). Does nothing for
    // loads and memory archives. Raises ArchiveError(InputOutput) on failure.
    void Close();

    // Bytes not yet read (loading). Readers bound counts read from the input
    // by it before creating that many records.
    std::size_t Remaining() const { return size_ - pos_; }
    std::size_t Position() const { return pos_; }

    // Storing.
    void WriteInt(std::int32_t v);
    void WriteUInt(std::uint32_t v);
    void WriteWord(std::uint16_t v);
    void WriteByte(std::uint8_t v);
    void WriteFloat(float v);
    void WriteDouble(double v);
    void Write(const void* data, std::size_t size);
    // Length prefix (1, 3 or 7 bytes) and the Windows-1252 characters.
    void WriteCString(const std::string& utf8);
    // The text's Windows-1252 bytes, with no terminator and no line end added.
    void WriteString(const std::string& utf8);

    // Loading. Reading past the end raises ArchiveError(EndOfFile).
    std::int32_t ReadInt();
    std::uint32_t ReadUInt();
    std::uint16_t ReadWord();
    std::uint8_t ReadByte();
    float ReadFloat();
    double ReadDouble();
    void Read(void* data, std::size_t size);
    // Reads any of the three length prefixes; a length beyond what is left of
    // the input raises EndOfFile before anything is allocated. The prefix
    // 0xFF 0xFFFE (16-bit characters) is refused as bad data.
    std::string ReadCString();
    // One line: the bytes up to the first '\n' or '\r' ("\r" consumes the next
    // byte too); the line end is not returned. Returns false, with `line`
    // empty, at the end of the input with nothing read.
    bool ReadString(std::string& line);

    // Number of lines read so far by ReadString: the current line's number.
    std::size_t LineNumber() const { return lines_; }
    // Readers of the text forms note here the lines that do not parse; the
    // reading goes on with the defined values and the host decides whether
    // to refuse the file.
    void Warn(const std::string& message) { warnings_.push_back(message); }
    const std::vector<std::string>& Warnings() const { return warnings_; }

    // Typed insertion and extraction in the manner of the original archive.
    Archive& operator<<(std::int32_t v) {
        WriteInt(v);
        return *this;
    }
    Archive& operator<<(std::uint32_t v) {
        WriteUInt(v);
        return *this;
    }
    Archive& operator<<(float v) {
        WriteFloat(v);
        return *this;
    }
    Archive& operator<<(double v) {
        WriteDouble(v);
        return *this;
    }
    Archive& operator<<(const std::string& s) {
        WriteCString(s);
        return *this;
    }
    Archive& operator>>(std::int32_t& v) {
        v = ReadInt();
        return *this;
    }
    Archive& operator>>(std::uint32_t& v) {
        v = ReadUInt();
        return *this;
    }
    Archive& operator>>(float& v) {
        v = ReadFloat();
        return *this;
    }
    Archive& operator>>(double& v) {
        v = ReadDouble();
        return *this;
    }
    Archive& operator>>(std::string& s) {
        s = ReadCString();
        return *this;
    }

  private:
    void Need(std::size_t n);
    void Append(const void* data, std::size_t size);

    Mode mode_;
    std::string path_;
    std::vector<std::uint8_t> own_;       // file contents (load) or pending bytes (store)
    std::vector<std::uint8_t>* buffer_;   // the buffer in use: &own_ or the caller's
    const std::uint8_t* data_ = nullptr;  // loading: start of the input
    std::size_t size_ = 0;
    std::size_t pos_ = 0;
    bool closed_ = false;
    std::size_t lines_ = 0;
    std::vector<std::string> warnings_;
};

// The whole contents of the file `path`, as they are; nothing when it cannot
// be opened or read.
std::optional<std::string> ReadWholeFile(const std::string& path);

// Writes `bytes` to `path` through a temporary file beside it renamed into
// place. Raises ArchiveError(InputOutput) with a Spanish message on failure.
void WriteFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace plat
