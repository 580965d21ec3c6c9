/*
 * Holds the rules of the store dialog apart from its view. A dialog starts as a copy of the
 * process-wide values, the view and the two search handlers change that copy, and OnOK accepts or
 * refuses it through Validacion. The shared values change only when Guarda is called, so a
 * cancelled dialog leaves them alone.
 */
#include "union/dialogo_almacena.h"

#include <charconv>
#include <filesystem>
#include <system_error>

#include "plataforma/texto.h"
#include "union/textos.h"

namespace {

bool Termina(const std::string& s, const std::string& fin) {
    return s.size() >= fin.size() && s.compare(s.size() - fin.size(), fin.size(), fin) == 0;
}

std::string DirectorioActual() {
    std::error_code ec;
    // With the error_code overload a failure gives an empty path instead of an exception, and the
    // directory then becomes "/".
    std::string dir = std::filesystem::current_path(ec).string();
    if (dir.empty() || dir.back() != '/') dir += '/';
    return dir;
}

}  // namespace

DialogoAlmacena::Valores& DialogoAlmacena::Compartidos() {
    // The lambda runs once, on the first call, so a later change of the current directory does not
    // alter these defaults.
    static Valores valores = [] {
        Valores v;
        v.directorioTemporal = DirectorioActual();
        v.baseDatos = v.directorioTemporal + kBaseDatosPorOmision;
        return v;
    }();
    return valores;
}

DialogoAlmacena::DialogoAlmacena() {
    const Valores& v = Compartidos();
    tipo = v.tipo;
    funcion = v.funcion;
    divisible = v.divisible;
    tamano = v.tamano;
    descripcion = v.descripcion;
    baseDatos = v.baseDatos;
    directorioTemporal = v.directorioTemporal;
}

void DialogoAlmacena::Guarda() const {
    // The braces follow the member order of Valores, where tamano comes before divisible, unlike
    // in the dialog class.
    Compartidos() =
        Valores{tipo, funcion, tamano, divisible, descripcion, baseDatos, directorioTemporal};
}

const std::vector<std::pair<int, std::string>>& DialogoAlmacena::Etiquetas() {
    static const std::vector<std::pair<int, std::string>> etiquetas = {
        {kTipo, "Tipo:"},
        {kFuncion, "Función:"},
        {kDivisible, "Divisible"},
        {kTamano, "Tamaño Máx:"},
        {kDescripcion, "Descripción:"},
        {kBaseDatos, "Base de datos:"},
        {kBuscarBaseDatos, "Buscar..."},
        {kDirectorio, "Directorio temporal:"},
        {kBuscarDirectorio, "Buscar..."},
    };
    return etiquetas;
}

void DialogoAlmacena::OnBuscarBaseDatos(const Elector& elige) {
    if (auto ruta = elige(kFiltroBaseDatos, baseDatos)) baseDatos = *ruta;
}

void DialogoAlmacena::OnBuscarDirectorio(const Elector& elige) {
    // The chooser gets the path without its final slash; the last line puts one back, also on
    // Cancel.
    if (!directorioTemporal.empty() && directorioTemporal.back() == '/')
        directorioTemporal.pop_back();
    if (auto ruta = elige(kFiltroDirectorio, directorioTemporal)) {
        // Only the folder of the chosen file is kept: "/tmp/a/x.txt" ends as "/tmp/a/", and
        // "/x.txt" as "/". An empty choice changes nothing.
        if (!ruta->empty()) {
            const auto barra = ruta->find_last_of('/');
            directorioTemporal =
                barra == std::string::npos ? std::string() : ruta->substr(0, barra);
        }
    }
    if (directorioTemporal.empty() || directorioTemporal.back() != '/') directorioTemporal += '/';
}

std::string DialogoAlmacena::Validacion(int* control) const {
    auto falla = [control](int c, std::string texto) {
        if (control) *control = c;
        return texto;
    };
    if (Caracteres(descripcion) > static_cast<std::size_t>(kMaxDescripcion))
        return falla(kDescripcion, MensajeDescripcion());
    // The error_code overloads do not throw on file system errors, so a path that cannot be
    // examined is refused with the normal message.
    std::error_code ec;
    if (!Termina(baseDatos, ".db") || !std::filesystem::exists(baseDatos, ec) ||
        std::filesystem::is_directory(baseDatos, ec))
        return falla(kBaseDatos, textos::Texto(textos::kNoAbreSeleccionada));
    if (!Termina(directorioTemporal, "/") || !std::filesystem::is_directory(directorioTemporal, ec))
        return falla(kDirectorio, textos::Texto(textos::kDirectorioTemporal));
    if (control) *control = 0;
    return "";
}

bool DialogoAlmacena::OnOK() {
    int control = 0;
    const std::string mensaje = Validacion(&control);
    if (mensaje.empty()) return true;
    foco = control;
    plat::Message(mensaje, plat::Buttons::Ok, plat::Icon::Information);
    return false;
}

std::string DialogoAlmacena::MensajeEntero() {
    return "Escriba un número entero.";
}

std::string DialogoAlmacena::MensajeDescripcion() {
    return "Escriba no más de " + plat::FormatInt(kMaxDescripcion) + " caracteres.";
}

std::optional<int> DialogoAlmacena::LeeEntero(const std::string& texto) {
    if (texto.empty()) return std::nullopt;
    // Refuses signs and spaces before the conversion, as from_chars would accept "-5".
    for (char c : texto)
        if (c < '0' || c > '9') return std::nullopt;
    int v = 0;
    auto [fin, ec] = std::from_chars(texto.data(), texto.data() + texto.size(), v);
    // Digits alone can still be too large: 2147483648 gives a range error and so no value.
    if (ec != std::errc() || fin != texto.data() + texto.size()) return std::nullopt;
    return v;
}

std::size_t DialogoAlmacena::Caracteres(const std::string& utf8) {
    std::size_t n = 0;
    // Counts each byte except UTF-8 continuation bytes, those of the form 10xxxxxx, so "ñ" takes
    // two bytes but counts as one.
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}
