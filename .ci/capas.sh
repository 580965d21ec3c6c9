#!/usr/bin/env bash
# Layer check: the #include lines of every source against the layers of the
# house (README, "Comprobaciones"). Fails listing each include that breaks them.
#   .ci/capas.sh [RAIZ [FICHERO...]]
# RAIZ is the checkout by default. The files, relative to RAIZ, are by default
# `git ls-files` when RAIZ is a git checkout, and every file under it if not.
set -euo pipefail

raiz=${1:-$(dirname "$0")/..}
[ $# -gt 0 ] && shift
cd "$raiz" || { echo "capas: no existe la carpeta $raiz" >&2; exit 2; }

todos=$(mktemp)
lista=$(mktemp)
lineas=$(mktemp)
trap 'rm -f "$todos" "$lista" "$lineas"' EXIT

if [ $# -gt 0 ]; then
    printf '%s\n' "$@"
elif [ -e .git ] && command -v git >/dev/null; then
    git ls-files
else
    find . -path ./.git -prune -o -path './build*' -prune -o -type f -print | sed 's|^\./||' |
        LC_ALL=C sort
fi >"$todos"
while IFS= read -r f; do
    case $f in
        *.c | *.cc | *.cpp | *.cxx | *.h | *.hh | *.hpp | *.hxx) [ ! -f "$f" ] || printf '%s\n' "$f" ;;
    esac
done <"$todos" >"$lista"
[ -s "$lista" ] || { echo "capas: no hay fuentes en $raiz" >&2; exit 2; }

# Every include line as FILE:LINE:TEXT.
xargs -d '\n' grep -nHE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' /dev/null \
    <"$lista" >"$lineas" || true

awk -v lista="$lista" '
function normaliza(p,    n, a, i, k, r, s) {
    n = split(p, a, "/"); k = 0
    for (i = 1; i <= n; i++) {
        if (a[i] == "" || a[i] == ".") continue
        if (a[i] == ".." && k > 0 && s[k] != "..") { k--; continue }
        s[++k] = a[i]
    }
    r = ""
    for (i = 1; i <= k; i++) r = r (i > 1 ? "/" : "") s[i]
    return r
}
function carpeta(p) { return p ~ /\// ? substr(p, 1, match(p, /\/[^\/]*$/) - 1) : "" }
function nombre(p) { sub(/.*\//, "", p); return p }
# The layer of a path: a library, a Qt adapter, the editor, the tool, or
# "libre" (tests, benchmarks, samples, anything else: no layer rules).
function capa(p,    a, n) {
    n = split(p, a, "/")
    if (n < 2) return "libre"
    if (a[1] ~ /^(plataforma|grafo|union|experimentos|vebrin)$/)
        return (n > 2 && a[2] == "qt") ? a[1] "/qt" : a[1]
    if (a[1] == "algoritmos") {
        if (n > 2 && a[2] == "qt") return "algoritmos/qt"
        if (n > 2 && a[2] ~ /^(base|planificadores|catalogo|ejecucion)$/) return "algoritmos/" a[2]
        return "algoritmos"
    }
    if (a[1] == "herramientas") return "herramientas"
    return "libre"
}
function permite(de, a) { return de == a || index(" " usa[de] " ", " " a " ") > 0 }
function falta(texto) { fallos[++nfallos] = texto }
BEGIN {
    # What each layer may use besides itself, bottom to top.
    usa["plataforma"] = ""
    usa["grafo"] = "plataforma"
    usa["algoritmos/base"] = "grafo plataforma"
    usa["algoritmos/planificadores"] = "algoritmos/base " usa["algoritmos/base"]
    usa["algoritmos/catalogo"] = "algoritmos/planificadores " usa["algoritmos/planificadores"]
    usa["algoritmos/ejecucion"] = "algoritmos/catalogo " usa["algoritmos/catalogo"]
    usa["algoritmos"] = "algoritmos/ejecucion " usa["algoritmos/ejecucion"]
    usa["experimentos"] = "algoritmos " usa["algoritmos"]
    usa["union"] = "grafo plataforma"
    # A Qt adapter: its library, what that uses, and the adapters of those.
    split("plataforma grafo algoritmos experimentos union", bibliotecas, " ")
    todas = ""
    for (i = 1; i in bibliotecas; i++) {
        b = bibliotecas[i]
        q = b " " usa[b]
        for (j = 1; j in bibliotecas; j++)
            if (j != i && index(" " usa[b] " ", " " bibliotecas[j] " ") > 0) q = q " " bibliotecas[j] "/qt"
        usa[b "/qt"] = q
        todas = todas " " q " " b "/qt"
    }
    usa["vebrin"] = todas " vebrin/qt"
    usa["vebrin/qt"] = todas " vebrin"
    usa["herramientas"] = todas
    # Layers that never include a Qt header.
    split("plataforma grafo algoritmos algoritmos/base algoritmos/planificadores algoritmos/catalogo " \
          "algoritmos/ejecucion experimentos union vebrin", l, " ")
    for (i = 1; i in l; i++) sinqt[l[i]] = 1

    while ((getline f < lista) > 0) {
        hay[f] = 1
        ++nficheros
        if (f ~ /\.(h|hh|hpp|hxx)$/ && f !~ /^tests\//) {
            n = nombre(f)
            if (veces[n]++) cabeceras[n] = cabeceras[n] ", " f
            else cabeceras[n] = f
            if (veces[n] == 2) repetidas[++nrepetidas] = n
        }
    }
}
{
    # FILE:LINE:TEXT (file names without ":").
    f = $0; sub(/:.*/, "", f)
    resto = substr($0, length(f) + 2)
    linea = resto; sub(/:.*/, "", linea)
    texto = substr(resto, length(linea) + 2)
    if (!match(texto, /#[ \t]*include[ \t]*[<"][^>"]*[>"]/)) next
    inc = substr(texto, RSTART, RLENGTH)
    sub(/^#[ \t]*include[ \t]*/, "", inc)
    comillas = substr(inc, 1, 1) == "\""
    n = substr(inc, 2, length(inc) - 2)
    ++ninclusiones
    de = capa(f)
    donde = f ":" linea ": #include " inc

    # Resolved as the compiler would: beside the file, then from the root.
    destino = ""
    if (comillas) {
        junto = normaliza(carpeta(f) "/" n)
        if (junto in hay) destino = junto
        else if (normaliza(n) in hay) destino = normaliza(n)
        else if (n ~ /^referencia\// && ("tests/algoritmos/" n) in hay) destino = "tests/algoritmos/" n
    } else if (n ~ /^(plataforma|grafo|algoritmos|experimentos|union|vebrin|herramientas|tests)\//) {
        destino = normaliza(n)
    }
    if (destino == "" && comillas && n ~ /^(plataforma|grafo|algoritmos|experimentos|union|vebrin|herramientas)\//)
        destino = normaliza(n)

    if (destino == "") {
        if (n !~ /^Q/) next
        # A Qt header.
        t = ""
        if (de in sinqt) t = de " no incluye Qt"
        else if (f ~ /^tests\/(plataforma|grafo|algoritmos|experimentos|union|vebrin)\// && f !~ /\/qt\//)
            t = "una prueba fuera de qt/ no incluye Qt"
        if (t != "") falta(donde "  (" t ")")
        next
    }

    a = capa(destino)
    if (de != "libre" && (destino ~ /^(tests|bench|ejemplos)\// || (a == "libre" && (destino in hay))))
        falta(donde "  (" de " no usa " destino ")")
    else if (de != "libre" && a != "libre" && !permite(de, a))
        falta(donde "  (" de " no puede usar " a ")")
    else if (nombre(destino) ~ /_interno\.h$/ && f !~ /^tests\// && carpeta(f) != carpeta(destino))
        falta(donde "  (cabecera interna de " carpeta(destino) "/, solo desde esa carpeta)")
}
END {
    for (i = 1; i <= nrepetidas; i++)
        falta("cabeceras con el mismo nombre " repetidas[i] ": " cabeceras[repetidas[i]])
    if (nfallos > 0) {
        print "capas: " nfallos " fallos contra las capas (README, \"Comprobaciones\"):" > "/dev/stderr"
        for (i = 1; i <= nfallos; i++) print "  " fallos[i] > "/dev/stderr"
        exit 1
    }
    printf "capas: bien (%d ficheros, %d inclusiones)\n", nficheros, ninclusiones
}
' "$lineas"
