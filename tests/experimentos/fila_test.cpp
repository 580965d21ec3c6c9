// One row of an experiment's table and its CSV line.
#include "experimentos/fila.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// Checks that a row written as a CSV line by LineaDe and parsed by LeeFilaExperimento comes back
// with the same fields, and that malformed lines are refused. Completa sets all eighteen fields,
// some with commas and quotes, so that the quoting is exercised too. ConCampo works from the other
// end: it builds raw text with one column replaced, to reach lines that LineaDe would not give.
// ExpectIguales then compares rows field by field.
FilaExperimento Completa() {
    FilaExperimento f;
    f.ejecucion = 12;
    f.grafo = "stg/50/a,b \"raro\".stg";
    f.tareas = 50;
    f.aristas = 0;
    f.algoritmo = "Espacial con límite de procesadores";
    f.nombre = "espacial-limite";
    f.opciones = "--previo dinamico --semilla 3";
    f.cpu = 2;
    f.tapi = 0;
    f.tiempo = 31;
    f.cota = 29;
    f.optimo = 30;
    f.razon = 1.0333;
    f.interrupciones = 4;
    f.comunicaciones = 0;
    f.carga = 0.5;
    f.ms = 12.125;
    f.verificacion = "incorrecta: la tarea 3, \"b\", empieza antes";
    return f;
}

// The numbers are compared exactly, so a row survives the round trip only if its values fit the
// decimals written: 1.0333 and 0.5 fit in four, 12.125 in three. An empty optional field differs
// from a 0.
void ExpectIguales(const FilaExperimento& a, const FilaExperimento& b) {
    EXPECT_EQ(a.ejecucion, b.ejecucion);
    EXPECT_EQ(a.grafo, b.grafo);
    EXPECT_EQ(a.tareas, b.tareas);
    EXPECT_EQ(a.aristas, b.aristas);
    EXPECT_EQ(a.algoritmo, b.algoritmo);
    EXPECT_EQ(a.nombre, b.nombre);
    EXPECT_EQ(a.opciones, b.opciones);
    EXPECT_EQ(a.cpu, b.cpu);
    EXPECT_EQ(a.tapi, b.tapi);
    EXPECT_EQ(a.tiempo, b.tiempo);
    EXPECT_EQ(a.cota, b.cota);
    EXPECT_EQ(a.optimo, b.optimo);
    EXPECT_EQ(a.razon, b.razon);
    EXPECT_EQ(a.interrupciones, b.interrupciones);
    EXPECT_EQ(a.comunicaciones, b.comunicaciones);
    EXPECT_EQ(a.carga, b.carga);
    EXPECT_EQ(a.ms, b.ms);
    EXPECT_EQ(a.verificacion, b.verificacion);
}

TEST(FilaExperimento, IdaYVueltaConComillasYComas) {
    const FilaExperimento f = Completa();
    const std::string linea = LineaDe(f);
    // Pins the column order and the format: a field with a comma or a quote is wrapped in quotes
    // and its inner quotes doubled, while zeros are written out as 0.
    EXPECT_EQ(linea,
              "12,\"stg/50/a,b \"\"raro\"\".stg\",50,0,Espacial con límite de procesadores,"
              "espacial-limite,--previo dinamico --semilla 3,2,0,31,29,30,1.0333,4,0,0.5000,"
              "12.125,\"incorrecta: la tarea 3, \"\"b\"\", empieza antes\"");
    const auto leida = LeeFilaExperimento(linea);
    ASSERT_TRUE(leida);
    ExpectIguales(*leida, f);
    EXPECT_FALSE(leida->EsError());
}

// The optional columns stay empty; an error row says so.
TEST(FilaExperimento, IdaYVueltaConLosCamposOptativosVacios) {
    FilaExperimento f;
    f.ejecucion = 1;
    f.grafo = "no_existe.vbn";
    f.algoritmo = "Camino crítico";
    f.nombre = "cordalio";
    f.cpu = 1;
    f.tapi = 1;
    f.verificacion = "error: no se puede abrir el fichero «no_existe.vbn».";
    const std::string linea = LineaDe(f);
    // After the two 1s of CPU and TAPI come eight empty columns, from the time to the
    // milliseconds, so the message is still column eighteen.
    EXPECT_EQ(linea,
              "1,no_existe.vbn,,,Camino crítico,cordalio,,1,1,,,,,,,,,error: no se puede abrir "
              "el fichero «no_existe.vbn».");
    const auto leida = LeeFilaExperimento(linea);
    ASSERT_TRUE(leida);
    ExpectIguales(*leida, f);
    EXPECT_TRUE(leida->EsError());
}

// A row is one line: its line breaks become blanks.
TEST(FilaExperimento, LosSaltosDeLineaSeVuelvenBlancos) {
    FilaExperimento f = Completa();
    // The pair \r\n is two characters and becomes two blanks, so this text does not come back as
    // it was written.
    f.verificacion = "error: dos\nlíneas,\r\nuna \"cita\"";
    f.grafo = "a\nb";
    const std::string linea = LineaDe(f);
    EXPECT_EQ(linea.find_first_of("\r\n"), std::string::npos);
    const auto leida = LeeFilaExperimento(linea);
    ASSERT_TRUE(leida);
    EXPECT_EQ(leida->verificacion, "error: dos líneas,  una \"cita\"");
    EXPECT_EQ(leida->grafo, "a b");
    EXPECT_TRUE(leida->EsError());
}

TEST(FilaExperimento, LaCabeceraTieneLasColumnasDeUnaFila) {
    // The quoted commas of the full row must not count as separators here. As both sizes agree,
    // the column count alone cannot tell the header from a row.
    EXPECT_EQ(CamposCsv(kCabeceraExperimento).size(), CamposCsv(LineaDe(Completa())).size());
    EXPECT_FALSE(LeeFilaExperimento(kCabeceraExperimento));
}

// A plain row's line, field `k` replaced by `valor`.
std::string ConCampo(std::size_t k, const std::string& valor) {
    std::vector<std::string> c = {
        "12", "a.vbn",  "50", "60", "Camino crítico", "cordalio", "--tmin",  "2", "1", "31", "29",
        "30", "1.0333", "4",  "0",  "0.5000",         "12.125",   "correcta"};
    c.at(k) = valor;
    std::string r;
    // Joined without quoting, so `valor` must bring no comma or quote of its own.
    for (std::size_t i = 0; i < c.size(); ++i) r += (i ? "," : "") + c[i];
    return r;
}

TEST(FilaExperimento, LineasQueNoSonFilas) {
    const std::string buena = ConCampo(0, "12");
    // The unchanged line must be accepted first; otherwise the refusals below would prove nothing
    // about the one change each makes.
    ASSERT_TRUE(LeeFilaExperimento(buena));
    for (const std::string& mala : {
             std::string(""),
             buena + ",",                        // 19 columns
             buena.substr(0, buena.rfind(',')),  // 17
             ConCampo(0, "x"),                   // the run number
             ConCampo(0, "-1"),
             ConCampo(0, ""),
             ConCampo(7, "dos"),  // the CPU count
             ConCampo(8, ""),     // the TAPI count
             ConCampo(8, "1.5"),
         }) {
        SCOPED_TRACE(mala);
        EXPECT_FALSE(LeeFilaExperimento(mala));
    }
    // An optional number that is not one reads as an empty field.
    for (std::size_t k : {2, 3, 9, 10, 11, 12, 13, 14, 15, 16}) {
        SCOPED_TRACE(k);
        const auto f = LeeFilaExperimento(ConCampo(k, "uno"));
        const auto vacio = LeeFilaExperimento(ConCampo(k, ""));
        ASSERT_TRUE(f && vacio);
        ExpectIguales(*f, *vacio);
        // Emptying column `k` must change the line that is written back, which shows that the
        // column is really read.
        EXPECT_NE(LineaDe(*vacio), buena);
    }
}

TEST(CamposCsv, ComillasComasYCamposVacios) {
    EXPECT_EQ(CamposCsv(""), std::vector<std::string>{""});
    EXPECT_EQ(CamposCsv(","), (std::vector<std::string>{"", ""}));
    // A doubled quote inside quotes gives one quote, and a lone quote at the end opens a field
    // that stays empty: five fields in all.
    EXPECT_EQ(CamposCsv("a,\"b,c\",\"d\"\"e\",,\"\""),
              (std::vector<std::string>{"a", "b,c", "d\"e", "", ""}));
    // A quote left open takes the rest of the line, comma included.
    EXPECT_EQ(CamposCsv("\"sin cerrar,x"), std::vector<std::string>{"sin cerrar,x"});
}

}  // namespace
