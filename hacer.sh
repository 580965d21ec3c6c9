#!/usr/bin/env bash
# Set-up, build and runs of the toolset on Debian 12.
#   ./hacer.sh ejemplo   install what is missing, build, run vebrin-cli on the samples
#   ./hacer.sh pruebas   install what is missing, build, run every test
#   ./hacer.sh sanitizers | bench
set -euo pipefail
cd "$(dirname "$0")"

# qt6-charts-dev finds its CMake package only with libqt6opengl6-dev, which
# Debian 12 does not pull in.
PAQUETES=(g++ cmake ninja-build pkg-config libgtest-dev libgmock-dev libbenchmark-dev libfmt-dev
          libcli11-dev libsqlite3-dev locales qt6-base-dev qt6-svg-dev qt6-charts-dev
          libqt6opengl6-dev fonts-dejavu-core nlohmann-json3-dev sqlite3 poppler-utils
          desktop-file-utils libgraphviz-dev)
BUILD=${BUILD:-build}
# VEBRIN_WERROR=1 turns the project's warnings into errors (as CI builds).
WERROR=OFF
[ "${VEBRIN_WERROR:-0}" = 1 ] && WERROR=ON

instalar() {
    local faltan=()
    for p in "${PAQUETES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || faltan+=("$p")
    done
    [ ${#faltan[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -eq 0 ]; then
        export DEBIAN_FRONTEND=noninteractive
        apt-get update -q
        apt-get install -y -q --no-install-recommends "${faltan[@]}"
    else
        echo "Faltan paquetes. Instálelos con:" >&2
        echo "  sudo apt-get install -y ${faltan[*]}" >&2
        exit 1
    fi
}

compilar() {
    cmake -S . -B "$1" -G Ninja -DVEBRIN_WERROR="$WERROR" "${@:2}" >/dev/null
    cmake --build "$1"
}

case "${1:-ejemplo}" in
    ejemplo)
        instalar
        compilar "$BUILD"
        cli="$BUILD/bin/vebrin-cli"
        # What the run makes stays in salida/ (ignored by git), for a newcomer to open.
        salida=salida
        mkdir -p "$salida"
        "$cli" info ejemplos/ejemplo.txt
        "$cli" convertir ejemplos/ejemplo.txt "$salida/ejemplo.vbn"
        "$cli" info "$salida/ejemplo.vbn"
        "$cli" planificar "$salida/ejemplo.vbn" --cpu 1 --tapi 1 --verificar --salida "$salida/plan.txt"
        "$cli" plan "$salida/plan.txt" --grafo ejemplos/ejemplo.txt
        "$cli" planificar ejemplos/interrupcion.txt --algoritmo interrupciones --cpu 2 --verificar
        "$cli" planificar ejemplos/ejemplo.txt --algoritmo dinamico --variacion --semilla 1 --verificar
        "$cli" aleatorio "$salida/azar.vbn" --semilla 3 --cpu 20 --tapi 20 --cputapi 10 --aristas 60
        "$cli" planificar "$salida/azar.vbn" --algoritmo espacial-sin-huecos --verificar
        "$cli" planificar ejemplos/ejemplo.txt --algoritmo comunicaciones --cpu 2 --tapi 2 --verificar
        "$cli" reordenar --horizontal "$salida/azar.vbn" "$salida/azar_horizontal.vbn"
        QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} "$cli" dibujar "$salida/azar.vbn" "$salida/azar.png" --zoom 1.5
        QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} "$cli" dibujar "$salida/azar_horizontal.vbn" "$salida/azar.pdf"
        "$cli" almacen crear "$salida/ejemplo.db"
        "$cli" almacen guardar "$salida/ejemplo.db" ejemplos/ejemplo.txt --tipo 3 --funcion 1 \
            --tamano 1000 --divisible --descripcion "Filtro y transformada"
        "$cli" almacen guardar "$salida/ejemplo.db" ejemplos/interrupcion.txt --tipo 4 --funcion 1
        "$cli" almacen listar "$salida/ejemplo.db"
        "$cli" componer "$salida/ejemplo.db" ejemplos/programa.json "$salida/compuesto.vbn"
        "$cli" info "$salida/compuesto.vbn" | head -5
        QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} "$cli" grafica ejemplos/ejemplo.txt \
            "$salida/grafica.png" --bloques grafo,tabla,ocupacion,general,interrumpidas --eje --carga
        QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} "$cli" grafica ejemplos/interrupcion.txt \
            "$salida/interrupciones_en.pdf" --algoritmo interrupciones --cpu 2 --ingles --eje --carga
        "$cli" convertir ejemplos/ejemplo.txt "$salida/ejemplo.dot"
        QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} "$cli" experimento ejemplos/experimento.json \
            --salida "$salida/experimento.csv" --graficas "$salida/graficas"
        echo "Ficheros en $salida/:"
        for f in ejemplo.vbn plan.txt azar.vbn azar_horizontal.vbn azar.png azar.pdf ejemplo.db \
            compuesto.vbn grafica.png interrupciones_en.pdf ejemplo.dot experimento.csv \
            graficas/razon_2cpu_1tapi.png graficas/tiempo_tareas_2cpu_1tapi.png \
            graficas/gantt_cordalio_mejor.png; do
            echo "  $salida/$f"
        done
        ;;
    pruebas)
        instalar
        compilar "$BUILD"
        ctest --test-dir "$BUILD" --output-on-failure -j"$(nproc)"
        ;;
    sanitizers)
        instalar
        compilar "$BUILD-san" -DVEBRIN_SANITIZE=ON -DVEBRIN_BENCH=OFF
        ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
            ctest --test-dir "$BUILD-san" --output-on-failure -j"$(nproc)"
        ;;
    bench)
        instalar
        compilar "$BUILD-rel" -DCMAKE_BUILD_TYPE=Release -DVEBRIN_TESTS=OFF
        # The schedulers up to 500 tasks by default: the largest sizes of the
        # slowest ones take hours (FILTRO_PLANIFICACION='.' runs them all).
        for b in "$BUILD-rel"/bin/bench_*; do
            if [ "$(basename "$b")" = bench_planificacion ]; then
                "$b" --benchmark_filter="${FILTRO_PLANIFICACION:-/(100|500)\$}"
            else
                "$b"
            fi
        done
        ;;
    *)
        echo "Uso: $0 [ejemplo|pruebas|sanitizers|bench]" >&2
        exit 2
        ;;
esac
