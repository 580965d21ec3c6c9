/*
 * Checks the reader that turns the JSON text of a composition program into parameters and a list
 * of operators. A table of bad programs goes through one parameterised test that compares the
 * complete error sentence, and two further tests read good programs and compare the values
 * obtained. LeeProgramaComposicion reports both outcomes in one result: a program with an empty
 * error, or no program and a sentence that says where the fault is.
 */
#include "union/programa_composicion.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <tuple>
#include <vector>

namespace {

// One bad program. Its nombre becomes part of the test's name, so it must be unique and made of
// letters, digits or underscores, as GoogleTest requires.
struct CasoMalo {
    const char* nombre;
    const char* programa;
    const char* error;
};

// Each bad program and the sentence that names its fault.
const CasoMalo kMalos[] = {
    {"Vacio", "",
     "el programa «p.json» no es JSON válido: error de sintaxis en la línea 1, columna 1."},
    {"FaltaComa", R"({"operadores": [ {"id": 1, "tipo": 3 "funcion": 1} ] })",
     "el programa «p.json» no es JSON válido: error de sintaxis en la línea 1, columna 46."},
    {"SinCerrar", "{\n  \"operadores\": [\n    {\"id\": 1,\n",
     "el programa «p.json» no es JSON válido: error de sintaxis en la línea 4, columna 1."},
    {"Sobra", R"({"operadores": []} x)",
     "el programa «p.json» no es JSON válido: error de sintaxis en la línea 1, columna 20."},
    {"Utf8Malo",
     "{\"operadores\": [{\"id\": 1, \"tipo\": 3, \"funcion\": 1, \"prefijo\": \"\xff\"}]}",
     "el programa «p.json» no es JSON válido: error de sintaxis en la línea 1, columna 64."},
    {"NoObjeto", "[1, 2]", "el programa «p.json»: el programa debe ser un objeto."},
    {"SinOperadores", "{}", "el programa «p.json»: el programa no tiene «operadores»."},
    {"ClaveDesconocida", R"({"operadores": [], "x": 1})",
     "el programa «p.json»: el programa tiene la clave desconocida «x»."},
    {"OperadoresObjeto", R"({"operadores": {}})",
     "el programa «p.json»: «operadores» debe ser una lista."},
    {"CosteTexto", R"({"costeDistinto": "75", "operadores": []})",
     "el programa «p.json»: costeDistinto debe ser un número entero de 32 bits."},
    {"UnidadReal", R"({"unidad": 1.0, "operadores": []})",
     "el programa «p.json»: unidad debe ser un número entero de 32 bits."},
    {"UnidadGrande", R"({"unidad": 2147483648, "operadores": []})",
     "el programa «p.json»: unidad debe ser un número entero de 32 bits."},
    {"TminPequeno", R"({"tminCPUTAPI": -2147483649, "operadores": []})",
     "el programa «p.json»: tminCPUTAPI debe ser un número entero de 32 bits."},
    {"OperadorNumero", R"({"operadores": [3]})",
     "el programa «p.json»: operadores[0] debe ser un objeto."},
    {"OperadorClave", R"({"operadores": [{"id": 1, "tipo": 3, "funcion": 1, "hijo": []}]})",
     "el programa «p.json»: operadores[0] tiene la clave desconocida «hijo»."},
    {"SinId", R"({"operadores": [{"tipo": 3, "funcion": 1}]})",
     "el programa «p.json»: operadores[0] no tiene «id»."},
    {"SinTipo", R"({"operadores": [{"id": 1, "funcion": 1}]})",
     "el programa «p.json»: operadores[0] no tiene «tipo»."},
    {"SinFuncionElSegundo",
     R"({"operadores": [{"id": 1, "tipo": 3, "funcion": 1}, {"id": 2, "tipo": 3}]})",
     "el programa «p.json»: operadores[1] no tiene «funcion»."},
    {"IdTexto", R"({"operadores": [{"id": "1", "tipo": 3, "funcion": 1}]})",
     "el programa «p.json»: operadores[0].id debe ser un número entero de 32 bits."},
    {"IdGrande", R"({"operadores": [{"id": 18446744073709551615, "tipo": 3, "funcion": 1}]})",
     "el programa «p.json»: operadores[0].id debe ser un número entero de 32 bits."},
    {"TipoReal", R"({"operadores": [{"id": 1, "tipo": 3.5, "funcion": 1}]})",
     "el programa «p.json»: operadores[0].tipo debe ser un número entero de 32 bits."},
    {"FuncionNula", R"({"operadores": [{"id": 1, "tipo": 3, "funcion": null}]})",
     "el programa «p.json»: operadores[0].funcion debe ser un número entero de 32 bits."},
    {"TamanoNegativo", R"({"operadores": [{"id": 1, "tipo": 3, "funcion": 1, "tamano": -1}]})",
     "el programa «p.json»: operadores[0].tamano debe ser un número entero no negativo."},
    {"TamanoReal", R"({"operadores": [{"id": 1, "tipo": 3, "funcion": 1, "tamano": 5.0}]})",
     "el programa «p.json»: operadores[0].tamano debe ser un número entero no negativo."},
    {"TamanoTexto", R"({"operadores": [{"id": 1, "tipo": 3, "funcion": 1, "tamano": "5"}]})",
     "el programa «p.json»: operadores[0].tamano debe ser un número entero no negativo."},
    {"HijosNumero", R"({"operadores": [{"id": 1, "tipo": 3, "funcion": 1, "hijos": 2}]})",
     "el programa «p.json»: operadores[0].hijos debe ser una lista de listas."},
    {"HijosObjeto", R"({"operadores": [{"id": 1, "tipo": 3, "funcion": 1, "hijos": {"a": 1}}]})",
     "el programa «p.json»: operadores[0].hijos debe ser una lista de listas."},
    {"HijosPlanos", R"({"operadores": [{"id": 1, "tipo": 3, "funcion": 1, "hijos": [2]}]})",
     "el programa «p.json»: operadores[0].hijos[0] debe ser una lista de identificadores."},
    {"HijoTexto",
     R"({"operadores": [{"id": 1, "tipo": 3, "funcion": 1, "hijos": [[2], [2, "3"]]}]})",
     "el programa «p.json»: operadores[0].hijos[1][1] debe ser un número entero de 32 bits."},
    {"PrefijoNumero", R"({"operadores": [{"id": 1, "tipo": 3, "funcion": 1, "prefijo": 5}]})",
     "el programa «p.json»: operadores[0].prefijo debe ser un texto."},
};

class ProgramaMalo : public ::testing::TestWithParam<CasoMalo> {};

// Positions in the messages count from 0 and go down to the exact element: in [[2], [2, "3"]] the
// text is hijos[1][1].
TEST_P(ProgramaMalo, DiceQueFalla) {
    const CasoMalo& c = GetParam();
    // The second argument only names the program in the messages; the text itself is the first
    // one, so no file is needed.
    const LecturaPrograma l = LeeProgramaComposicion(c.programa, "p.json");
    EXPECT_FALSE(l.programa);
    EXPECT_EQ(l.error, c.error);
}

INSTANTIATE_TEST_SUITE_P(Casos, ProgramaMalo, ::testing::ValuesIn(kMalos),
                         [](const auto& caso) { return std::string(caso.param.nombre); });

using Parametros = std::tuple<int, int, int, int, int, int>;
using Operador =
    std::tuple<int, int, int, unsigned long, std::vector<std::vector<int>>, std::string>;

// Turns the struct into a tuple, which can be compared and printed in one go. The six values are
// all int, so two fields in the wrong order would still compile; the order here must match the
// literals in the tests below.
Parametros DeParametros(const ParametrosComposicion& p) {
    return {p.costeDistinto, p.costeIgual,  p.insertarCPUTAPI,
            p.tminCPUTAPI,   p.tmaxCPUTAPI, p.unidad};
}

// Same idea for operators, keeping their order, so a list read in another order does not compare
// equal.
std::vector<Operador> DeOperadores(const std::vector<OperadorComposicion>& ops) {
    std::vector<Operador> v;
    for (const auto& o : ops) v.emplace_back(o.id, o.tipo, o.funcion, o.tamano, o.hijos, o.prefijo);
    return v;
}

TEST(ProgramaComposicion, TodasLasClaves) {
    // Takes the numbers to their limits: both ends of a 32-bit int, and 2^64 - 1 for tamano, which
    // is ULONG_MAX where unsigned long has 64 bits. The reader checks range and not sense, so a
    // negative cost or a tmin above tmax is accepted. Keys may come in any order, and the third
    // operator shows what omitted ones become: size 0, no lists and an empty prefix.
    const LecturaPrograma l = LeeProgramaComposicion(R"({
        "costeDistinto": 10, "costeIgual": -20, "insertarCPUTAPI": 256, "tminCPUTAPI": 2147483647,
        "tmaxCPUTAPI": -2147483648, "unidad": 500,
        "operadores": [
            {"id": 1, "tipo": 3, "funcion": 1, "tamano": 18446744073709551615,
             "hijos": [[2, 3], [], [2]], "prefijo": "ñandú"},
            {"prefijo": "", "funcion": -7, "tipo": 0, "id": 2, "tamano": 0, "hijos": []},
            {"id": 3, "tipo": 4, "funcion": 1}
        ]})",
                                                     "p.json");
    // An ASSERT and not an EXPECT, because the program is dereferenced below and is absent after
    // an error.
    ASSERT_TRUE(l.programa) << l.error;
    EXPECT_EQ(l.error, "");
    EXPECT_EQ(DeParametros(l.programa->parametros),
              Parametros(10, -20, 256, INT_MAX, INT_MIN, 500));
    EXPECT_EQ(DeOperadores(l.programa->operadores),
              (std::vector<Operador>{{1, 3, 1, ULONG_MAX, {{2, 3}, {}, {2}}, "ñandú"},
                                     {2, 0, -7, 0, {}, ""},
                                     {3, 4, 1, 0, {}, ""}}));
}

// A parameter left out keeps the value the composition has by default.
TEST(ProgramaComposicion, ParametrosPorOmision) {
    const LecturaPrograma l =
        LeeProgramaComposicion(R"({"costeIgual": 5, "operadores": []})", "p.json");
    ASSERT_TRUE(l.programa) << l.error;
    // Starts from the struct's own defaults, so this comparison alone would still pass if they
    // changed; the literal values two lines further down pin them.
    ParametrosComposicion esperados;
    esperados.costeIgual = 5;
    EXPECT_EQ(DeParametros(l.programa->parametros), DeParametros(esperados));
    EXPECT_EQ(DeParametros(esperados), Parametros(75, 5, 1, 1, 1, 1000));
    // The key «operadores» is required, but its list may be empty.
    EXPECT_TRUE(l.programa->operadores.empty());
}

}  // namespace
