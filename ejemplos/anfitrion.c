/* A host of the composition library in C: two operator instances from the
 * database of `hacer.sh ejemplo`, the first one's result consumed by the second.
 *   anfitrion_union BD DESTINO */
#include <stdio.h>

#include "union/vebrin_union.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "Uso: %s BD DESTINO\n", argv[0]);
        return 2;
    }
    /* Consumers of instance 1: one list {n, id, unused}. */
    int consumidores[] = {1, 2, 0};
    int* hijos[] = {consumidores};
    int bien = InicializaGrafo(argv[1], "./", 75, 75, 1, 1, 1, 1000) &&
               AnadirSubGrafo(1, 3, 1, 2000, hijos, 1, "A") &&
               AnadirSubGrafo(2, 4, 1, 5000, NULL, 0, "B") && FinalizaGrafo(argv[2]);
    if (!bien) {
        char texto[1024];
        ObtenerError(texto, sizeof texto);
        fprintf(stderr, "%s\n", texto);
        Abortar();
        return 1;
    }
    printf("Grafo compuesto en %s\n", argv[2]);
    return 0;
}
