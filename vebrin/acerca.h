#pragma once

#include <cstdint>
#include <string>

// The texts of the about box "Acerca de vebrin...", and the free memory and
// disk space it shows.
namespace acerca {

inline constexpr const char* kTitulo = "Acerca de vebrin...";
inline constexpr const char* kVersion = "Vebrin Versión 1.0";
inline constexpr const char* kDerechos = "Copyright © K.R.V.N. Todos los derechos reservados.";
inline constexpr const char* kAutor = "Autor: K.R.V.N.";
inline constexpr const char* kMemoria = "Memoria Libre :";
inline constexpr const char* kDisco = "Espacio en disco:";
inline constexpr const char* kAceptar = "Aceptar";
inline constexpr const char* kNoDisponible = "No disponible";

// "%lu KB" of a number of bytes.
std::string TextoMemoria(std::uint64_t bytes);
// "%lu KB Libre en " and the place: the file system's mount point stands for
// the drive letter of a system with drives.
std::string TextoDisco(std::uint64_t bytes, const std::string& donde);

// The available physical memory; false when it cannot be read.
bool MemoriaLibre(std::uint64_t& bytes);
// The space a user may still write on the file system of `carpeta`, and the
// mount point of that file system; false when it cannot be read.
bool DiscoLibre(const std::string& carpeta, std::uint64_t& bytes, std::string& montaje);
// The field of the disk: TextoDisco of the current folder, or kNoDisponible.
std::string CampoDisco();

}  // namespace acerca
