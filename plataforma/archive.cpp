/*
 * Reads and writes binary archives and whole files. In load mode the content sits in memory and
 * the readers advance pos_ through it, bounded by size_. In store mode the writers go through
 * Append into buffer_, and a file-backed archive reaches the disk only when Close calls
 * WriteFileAtomically. Numbers are stored low byte first; text is UTF-8 for callers and
 * Windows-1252 in the archive. Archive reports failures by throwing ArchiveError, while
 * ReadWholeFile returns nullopt.
 */
#include "archive.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "cp1252.h"

namespace plat {
namespace {

std::string Quoted(const std::string& s) {
    return "«" + s + "»";
}

// Throws BadData when a character has no Windows-1252 form, so the string writers fail before
// appending a byte of that text.
std::string ToArchiveText(const std::string& utf8) {
    auto bytes = Utf8ToCp1252(utf8);
    if (!bytes) {
        std::string shown = utf8.size() > 60 ? utf8.substr(0, 60) + "…" : utf8;
        throw ArchiveError(ArchiveError::Kind::BadData,
                           "El texto " + Quoted(shown) +
                               " tiene un carácter que no se puede guardar en Windows-1252.");
    }
    return std::move(*bytes);
}

}  // namespace

// Load reads the whole file at once; Store does not touch the disk here, so an unwritable path
// shows up in Close. A folder can open as a stream, hence the S_ISDIR test.
Archive::Archive(const std::string& path, Mode mode) : mode_(mode), path_(path), buffer_(&own_) {
    if (mode_ == Mode::Load) {
        std::ifstream in(path, std::ios::binary);
        struct stat st {};
        if (!in || ::stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode))
            throw ArchiveError(ArchiveError::Kind::InputOutput,
                               "No se puede abrir el fichero " + Quoted(path) + ".");
        own_.resize(static_cast<std::size_t>(st.st_size));
        if (!own_.empty())
            in.read(reinterpret_cast<char*>(own_.data()),
                    static_cast<std::streamsize>(own_.size()));
        if (in.bad() || static_cast<std::size_t>(in.gcount()) != own_.size())
            throw ArchiveError(ArchiveError::Kind::InputOutput,
                               "No se puede leer el fichero " + Quoted(path) + ".");
        data_ = own_.data();
        size_ = own_.size();
    }
}

// Works directly on the caller's vector without copying. The vector must outlive the archive and
// must not be resized while loading, because data_ points into it.
Archive::Archive(std::vector<std::uint8_t>& buffer, Mode mode, const std::string& name)
    : mode_(mode), path_(name), buffer_(&buffer) {
    if (mode_ == Mode::Load) {
        data_ = buffer.data();
        size_ = buffer.size();
    }
}

std::unique_ptr<Archive> Archive::FromBytes(const void* data, std::size_t size,
                                            const std::string& name) {
    std::vector<std::uint8_t> bytes(static_cast<const std::uint8_t*>(data),
                                    static_cast<const std::uint8_t*>(data) + size);
    auto ar = std::unique_ptr<Archive>(new Archive(bytes, Mode::Load));
    // The constructor left the pointers aimed at the local vector, so after the move they are set
    // to own_, which lives as long as the archive.
    ar->own_ = std::move(bytes);
    ar->buffer_ = &ar->own_;
    ar->data_ = ar->own_.data();
    ar->size_ = ar->own_.size();
    ar->path_ = name;
    return ar;
}

// Does not save: a Store archive dropped without Close, as when an exception unwinds, leaves its
// file as it was.
Archive::~Archive() = default;

std::string Archive::FileName() const {
    auto slash = path_.find_last_of('/');
    return slash == std::string::npos ? path_ : path_.substr(slash + 1);
}

// Compares the last four characters, case included; the size test keeps the subtraction from
// wrapping on short names.
bool Archive::IsTextForm() const {
    const std::string name = FileName();
    return name.size() >= 4 && name.compare(name.size() - 4, 4, ".txt") == 0;
}

// Writes at most once. An archive over a caller's vector has nothing to save, since the bytes are
// already there.
void Archive::Close() {
    if (closed_) return;
    closed_ = true;
    if (mode_ == Mode::Store && buffer_ == &own_ && !path_.empty())
        WriteFileAtomically(path_, own_);
}

void Archive::Append(const void* data, std::size_t size) {
    if (mode_ != Mode::Store)
        throw ArchiveError(ArchiveError::Kind::InputOutput,
                           "El archivo está abierto para lectura.");
    if (closed_) throw ArchiveError(ArchiveError::Kind::InputOutput, "El archivo ya está cerrado.");
    const auto* p = static_cast<const std::uint8_t*>(data);
    buffer_->insert(buffer_->end(), p, p + size);
}

// Throws without moving pos_. Comparing with size_ - pos_ avoids the overflow that pos_ + n could
// have: with size_ 10 and pos_ 8, asking for 4 fails because 2 remain. pos_ never exceeds size_,
// so the subtraction does not wrap.
void Archive::Need(std::size_t n) {
    if (mode_ != Mode::Load)
        throw ArchiveError(ArchiveError::Kind::InputOutput,
                           "El archivo está abierto para escritura.");
    if (n > size_ - pos_) {
        throw ArchiveError(ArchiveError::Kind::EndOfFile,
                           path_.empty() ? std::string("Fin inesperado de los datos.")
                                         : "Fin inesperado del fichero " + Quoted(path_) + ".");
    }
}

// Shifting makes the byte order independent of the machine: 0x01020304 is stored as 04 03 02 01.
void Archive::WriteUInt(std::uint32_t v) {
    const std::uint8_t b[4] = {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
                               static_cast<std::uint8_t>(v >> 16),
                               static_cast<std::uint8_t>(v >> 24)};
    Append(b, 4);
}
void Archive::WriteInt(std::int32_t v) {
    WriteUInt(static_cast<std::uint32_t>(v));
}
void Archive::WriteWord(std::uint16_t v) {
    const std::uint8_t b[2] = {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8)};
    Append(b, 2);
}
void Archive::WriteByte(std::uint8_t v) {
    Append(&v, 1);
}
void Archive::WriteFloat(float v) {
    std::uint32_t u;
    std::memcpy(&u, &v, 4);
    WriteUInt(u);
}
void Archive::WriteDouble(double v) {
    std::uint64_t u;
    std::memcpy(&u, &v, 8);
    WriteUInt(static_cast<std::uint32_t>(u));
    WriteUInt(static_cast<std::uint32_t>(u >> 32));
}
void Archive::Write(const void* data, std::size_t size) {
    Append(data, size);
}

// Stores the byte count, then the bytes. Counts up to 254 take one byte; 255 becomes FF FF 00;
// from 65534 on, FF FF FF precedes a 32-bit count. The word FFFE is kept out of the lengths
// because ReadCString refuses it as the mark of 16-bit text.
void Archive::WriteCString(const std::string& utf8) {
    const std::string bytes = ToArchiveText(utf8);
    const std::size_t n = bytes.size();
    if (n < 0xFF) {
        WriteByte(static_cast<std::uint8_t>(n));
    } else if (n < 0xFFFE) {
        WriteByte(0xFF);
        WriteWord(static_cast<std::uint16_t>(n));
    } else {
        if (n > 0xFFFFFFFFu)
            throw ArchiveError(ArchiveError::Kind::BadData,
                               "Texto demasiado largo para el archivo.");
        WriteByte(0xFF);
        WriteWord(0xFFFF);
        WriteUInt(static_cast<std::uint32_t>(n));
    }
    Append(bytes.data(), n);
}

// Adds neither length nor line end; text meant for ReadString needs its own line break.
void Archive::WriteString(const std::string& utf8) {
    const std::string bytes = ToArchiveText(utf8);
    Append(bytes.data(), bytes.size());
}

std::uint32_t Archive::ReadUInt() {
    Need(4);
    const std::uint8_t* p = data_ + pos_;
    pos_ += 4;
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::int32_t Archive::ReadInt() {
    return static_cast<std::int32_t>(ReadUInt());
}
std::uint16_t Archive::ReadWord() {
    Need(2);
    const std::uint8_t* p = data_ + pos_;
    pos_ += 2;
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
std::uint8_t Archive::ReadByte() {
    Need(1);
    return data_[pos_++];
}
float Archive::ReadFloat() {
    std::uint32_t u = ReadUInt();
    float v;
    std::memcpy(&v, &u, 4);
    return v;
}
double Archive::ReadDouble() {
    std::uint64_t lo = ReadUInt();
    std::uint64_t hi = ReadUInt();
    std::uint64_t u = lo | (hi << 32);
    double v;
    std::memcpy(&v, &u, 8);
    return v;
}
void Archive::Read(void* data, std::size_t size) {
    Need(size);
    if (size) std::memcpy(data, data_ + pos_, size);
    pos_ += size;
}

std::string Archive::ReadCString() {
    std::uint64_t n = ReadByte();
    if (n == 0xFF) {
        n = ReadWord();
        if (n == 0xFFFE)
            throw ArchiveError(
                ArchiveError::Kind::BadData,
                "El archivo contiene un texto de caracteres de 16 bits, que no se admite.");
        if (n == 0xFFFF) n = ReadUInt();
    }
    // Checks the declared length before the string is built, so a corrupt count throws instead of
    // reading past the data.
    Need(static_cast<std::size_t>(n));
    std::string bytes(reinterpret_cast<const char*>(data_ + pos_), static_cast<std::size_t>(n));
    pos_ += static_cast<std::size_t>(n);
    return Cp1252ToUtf8(bytes);
}

// Returns false only at the end of the data, so an empty line gives true with an empty text. For
// "a\r\nb" the calls give a, then b without a line end, then false.
bool Archive::ReadString(std::string& line) {
    line.clear();
    if (mode_ != Mode::Load)
        throw ArchiveError(ArchiveError::Kind::InputOutput,
                           "El archivo está abierto para escritura.");
    if (pos_ >= size_) return false;
    const std::uint8_t* start = data_ + pos_;
    const std::uint8_t* end = data_ + size_;
    const std::uint8_t* p = start;
    while (p < end && *p != '\n' && *p != '\r') ++p;
    std::string bytes(reinterpret_cast<const char*>(start), static_cast<std::size_t>(p - start));
    pos_ = static_cast<std::size_t>(p - data_);
    if (p < end) {
        // "\r" takes the byte after it (the "\n") with it.
        pos_ += (*p == '\r' && p + 1 < end) ? 2 : 1;
    }
    line = Cp1252ToUtf8(bytes);
    ++lines_;
    return true;
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
    // A folder opens as a stream that reads nothing.
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return std::nullopt;
    std::ifstream f(path, std::ios::binary);
    if (!f) return std::nullopt;
    std::ostringstream s;
    // An empty file sets the fail bit of s, not the bad bit of f, so the result is an empty string
    // rather than nullopt.
    s << f.rdbuf();
    if (f.bad()) return std::nullopt;
    return s.str();
}

void WriteFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    auto slash = path.find_last_of('/');
    std::string dir = slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // The temporary file lies in the target's folder because rename cannot cross file systems:
    // a/b.txt uses a/.b.txt.XXXXXX. mkstemp fills in the X's in place, hence the writable buffer.
    std::string tmpl = (slash == std::string::npos ? std::string() : dir) + "." + name + ".XXXXXX";
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    const std::string fail = "No se puede escribir el fichero " + Quoted(path) + ".";
    int fd = ::mkstemp(buf.data());
    if (fd < 0) throw ArchiveError(ArchiveError::Kind::InputOutput, fail);
    // mkstemp creates the file for its owner alone. umask tells the mask only by setting a new
    // one, so it is put back at once; a mask of 022 gives mode 0644.
    mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    std::size_t done = 0;
    bool ok = true;
    while (done < bytes.size()) {
        // write may take just part of the data, so done advances by what was accepted, and a call
        // interrupted by a signal is repeated.
        ssize_t w = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (w < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        done += static_cast<std::size_t>(w);
    }
    // Flushed before the rename, so the new name does not come to point at content not yet on
    // disk.
    if (ok && ::fsync(fd) != 0) ok = false;
    if (::close(fd) != 0) ok = false;
    // rename replaces the target in one step, so readers see the old file or the new one; after an
    // earlier failure it is skipped and the old file stays.
    if (ok && std::rename(buf.data(), path.c_str()) != 0) ok = false;
    if (!ok) {
        ::unlink(buf.data());
        throw ArchiveError(ArchiveError::Kind::InputOutput, fail);
    }
}

}  // namespace plat
