/*
 * Gathers free memory and disk space from the system and formats them for the about box.
 * CampoDisco joins the disk steps: it takes the current folder, measures it with DiscoLibre and
 * formats the result, or falls back to a fixed text.
 */
#include "vebrin/acerca.h"

#include <sys/stat.h>
#include <sys/statvfs.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace acerca {

// The division drops the remainder: 1536 bytes give "1 KB".
std::string TextoMemoria(std::uint64_t bytes) {
    return std::to_string(bytes / 1024) + " KB";
}

std::string TextoDisco(std::uint64_t bytes, const std::string& donde) {
    return std::to_string(bytes / 1024) + " KB Libre en " + donde;
}

bool MemoriaLibre(std::uint64_t& bytes) {
    std::ifstream f("/proc/meminfo");
    std::string linea;
    while (std::getline(f, linea)) {
        std::istringstream campos(linea);
        std::string nombre;
        std::uint64_t kb = 0;
        // The name is read together with its colon. Lines that do not hold a name and a number are
        // skipped.
        if (campos >> nombre >> kb && nombre == "MemAvailable:") {
            bytes = kb * 1024;
            return true;
        }
    }
    return false;
}

bool DiscoLibre(const std::string& carpeta, std::uint64_t& bytes, std::string& montaje) {
    struct statvfs v {};
    if (::statvfs(carpeta.c_str(), &v) != 0) return false;
    // f_bavail leaves out the blocks reserved for root and counts in units of f_frsize.
    bytes = static_cast<std::uint64_t>(v.f_bavail) * v.f_frsize;
    // The mount point: the highest folder on the same device.
    std::error_code e;
    // Symbolic links are resolved first, so that the climb follows the real folders.
    std::filesystem::path p = std::filesystem::canonical(carpeta, e);
    if (e) return false;
    struct stat s {};
    if (::stat(p.c_str(), &s) != 0) return false;
    // With /home on its own device, "/home/u/x" climbs to "/home" and stops, as "/" has another
    // st_dev. The root is its own parent, which ends the loop.
    while (p.has_parent_path() && p.parent_path() != p) {
        struct stat padre {};
        if (::stat(p.parent_path().c_str(), &padre) != 0 || padre.st_dev != s.st_dev) break;
        p = p.parent_path();
    }
    montaje = p.string();
    return true;
}

std::string CampoDisco() {
    std::uint64_t bytes = 0;
    std::string montaje;
    std::error_code e;
    const std::string actual = std::filesystem::current_path(e).string();
    if (e || !DiscoLibre(actual, bytes, montaje)) return kNoDisponible;
    return TextoDisco(bytes, montaje);
}

}  // namespace acerca
