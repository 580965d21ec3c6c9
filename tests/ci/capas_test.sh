#!/usr/bin/env bash
# The layer check on small trees: the good one passes, and each case adds one
# file that breaks a rule and must fail naming it.
#   capas_test.sh CAPAS.SH
set -euo pipefail
capas=$1
raiz=$(mktemp -d)
trap 'rm -rf "$raiz"' EXIT
arbol=$raiz/arbol

escribe() {
    mkdir -p "$arbol/$(dirname "$1")"
    printf '%s\n' "$2" >"$arbol/$1"
}

bueno() {
    rm -rf "$arbol"
    escribe plataforma/archive.h '#pragma once'
    escribe plataforma/archive.cpp '#include "archive.h"'
    escribe plataforma/qt/lienzo.h '#include <QPainter>'
    escribe grafo/grafo.h '#include "plataforma/archive.h"'
    escribe grafo/qt/vista.h $'#include <QWidget>\n#include "grafo/grafo.h"\n#include "plataforma/qt/lienzo.h"'
    escribe algoritmos/base/algoritmo.h '#include "grafo/grafo.h"'
    escribe algoritmos/catalogo/fabrica.h '#include "algoritmos/base/algoritmo.h"'
    escribe algoritmos/qt/vistas.h $'#include "algoritmos/catalogo/fabrica.h"\n#include "grafo/qt/vista.h"'
    escribe experimentos/programa.h '#include "algoritmos/catalogo/fabrica.h"'
    escribe union/composicion.h '#include "grafo/grafo.h"'
    escribe union/composicion_interno.h '#pragma once'
    escribe union/composicion.cpp '#include "union/composicion_interno.h"'
    escribe union/qt/vista_almacena.h $'#include <QDialog>\n#include "union/composicion.h"\n#include "grafo/qt/vista.h"'
    escribe vebrin/documento.h $'#include "union/composicion.h"\n#include "algoritmos/catalogo/fabrica.h"'
    escribe vebrin/qt/ventana.h $'#include <QMainWindow>\n#include "vebrin/documento.h"\n#include "union/qt/vista_almacena.h"'
    escribe herramientas/main.cpp $'#include "experimentos/programa.h"\n#include "plataforma/qt/lienzo.h"'
    escribe tests/herramientas/graficas_test.cpp $'#include <QImage>\n#include "herramientas/main.h"'
    escribe tests/algoritmos/referencia/base.h '#pragma once'
    escribe tests/algoritmos/diferencial_test.cpp $'#include "referencia/base.h"\n#include "union/composicion_interno.h"'
    escribe tests/grafo/qt/vista_test.cpp '#include <QTest>'
    escribe tests/grafo/grafo.h '#pragma once'
    escribe bench/planificacion_bench.cpp '#include "referencia/base.h"'
}

# FILE, its text, what the failure names.
casos=(
    'grafo/malo.h|#include "algoritmos/base/algoritmo.h"|grafo/malo.h:1: #include "algoritmos/base/algoritmo.h"'
    'plataforma/malo.cpp|#include "../grafo/grafo.h"|plataforma/malo.cpp:1: #include "../grafo/grafo.h"'
    'algoritmos/base/malo.cpp|#include "algoritmos/catalogo/fabrica.h"|algoritmos/base/malo.cpp:1:'
    'union/malo.cpp|#include "algoritmos/base/algoritmo.h"|union/malo.cpp:1:'
    'experimentos/malo.cpp|#include "union/composicion.h"|experimentos/malo.cpp:1:'
    'grafo/qt/malo.cpp|#include "union/composicion.h"|grafo/qt/malo.cpp:1:'
    'vebrin/malo.cpp|#include "herramientas/subcomandos.h"|vebrin/malo.cpp:1:'
    'herramientas/malo.cpp|#include "vebrin/documento.h"|herramientas/malo.cpp:1:'
    'grafo/dibujo.cpp|#include <QPainter>|grafo/dibujo.cpp:1: #include <QPainter>'
    'algoritmos/catalogo/malo.cpp|#include <QtCore/QString>|algoritmos/catalogo/malo.cpp:1:'
    'vebrin/vista.cpp|#include <QPoint>|vebrin/vista.cpp:1:'
    'tests/grafo/malo_test.cpp|#include <QString>|tests/grafo/malo_test.cpp:1:'
    'union/qt/malo.cpp|#include "union/composicion_interno.h"|union/qt/malo.cpp:1:'
    'grafo/ayuda.cpp|#include "tests/grafo/grafo.h"|grafo/ayuda.cpp:1:'
    'algoritmos/catalogo/grafo.h|#pragma once|cabeceras con el mismo nombre grafo.h'
)

fallos=0
falla() {
    echo "FALLA: $*" >&2
    fallos=$((fallos + 1))
}

bueno
bash "$capas" "$arbol" >/dev/null || falla "el árbol bueno no pasa"

for caso in "${casos[@]}"; do
    IFS='|' read -r fichero texto esperado <<<"$caso"
    bueno
    escribe "$fichero" "$texto"
    if salida=$(bash "$capas" "$arbol" 2>&1); then
        falla "$fichero pasa"
    elif ! grep -qF -- "$esperado" <<<"$salida"; then
        falla "$fichero: se esperaba «$esperado» en:"$'\n'"$salida"
    fi
    # Only the files given are looked at.
    bash "$capas" "$arbol" grafo/grafo.h >/dev/null || falla "$fichero cuenta sin estar en la lista"
done

# In a git checkout, only the tracked files.
if command -v git >/dev/null; then
    bueno
    git -C "$arbol" init -q
    git -C "$arbol" add .
    escribe grafo/malo.h '#include "union/composicion.h"'
    bash "$capas" "$arbol" >/dev/null || falla "un fichero sin seguimiento cuenta"
    git -C "$arbol" add grafo/malo.h
    bash "$capas" "$arbol" >/dev/null 2>&1 && falla "grafo/malo.h, con seguimiento, pasa"
fi

echo "capas_test: ${#casos[@]} casos, $fallos fallos"
[ "$fallos" -eq 0 ]
