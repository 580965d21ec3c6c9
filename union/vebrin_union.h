/* The composition functions of the union library with C linkage, for a host in
 * any language. Texts are UTF-8. Each returns 1 on success and 0 on failure; the
 * message of a failure is shown and kept for ObtenerError. One composition at a
 * time per process, from one thread. */
#ifndef VEBRIN_UNION_H
#define VEBRIN_UNION_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Starts a composition over the database file baseDatos (see union/composicion.h
 * for the parameters). */
int InicializaGrafo(const char* baseDatos, const char* directorioTemporal, int costeDistinto,
                    int costeIgual, int insertarCPUTAPI, int tminCPUTAPI, int tmaxCPUTAPI,
                    int unidad);

/* Adds one operator instance. hijos: numHijos arrays, each {n, c1, x, c2, x, ...}
 * holding n pairs whose first int is a consumer's id. */
int AnadirSubGrafo(int id, int tipoOPI, int funcionOPI, unsigned long tamano, int** hijos,
                   int numHijos, const char* prefijo);

/* Lays the result out and writes it to fichero (".txt": text form). */
int FinalizaGrafo(const char* fichero);

/* Copies the last error text into texto (at most capacidad - 1 bytes, cut at a
 * character boundary, always terminated when capacidad > 0) and empties it. */
int ObtenerError(char* texto, size_t capacidad);

/* Abandons the composition under way. */
int Abortar(void);

#ifdef __cplusplus
}
#endif

#endif
