# Runs of vebrin-cli experimento that need more than two commands: the same
# table for 1, 2 and 8 threads, shards joined equal to a single run, a run
# stopped half way and continued, and rows equal to what planificar prints.
# Variables: CLI, PROGRAMA, WORKDIR.
cmake_policy(SET CMP0007 NEW)
file(REMOVE_RECURSE "${WORKDIR}")
file(MAKE_DIRECTORY "${WORKDIR}")

function(corre)
  execute_process(COMMAND "${CLI}" ${ARGN} WORKING_DIRECTORY "${WORKDIR}" RESULT_VARIABLE code
                  OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "${ARGN}: exit code ${code}\n${out}\n${err}")
  endif()
  set(salida "${out}" PARENT_SCOPE)
endfunction()

function(iguales a b)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${a}" "${b}"
                  WORKING_DIRECTORY "${WORKDIR}" RESULT_VARIABLE distintos)
  if(NOT distintos EQUAL 0)
    message(FATAL_ERROR "${a} and ${b} differ")
  endif()
endfunction()

foreach(n 1 2 8)
  corre(experimento "${PROGRAMA}" --salida h${n}.csv --hilos ${n} --sin-tiempos)
endforeach()
iguales(h1.csv h2.csv)
iguales(h1.csv h8.csv)

foreach(k 1 2 3)
  corre(experimento "${PROGRAMA}" --salida p${k}.csv --parte ${k}/3 --hilos 2 --sin-tiempos)
endforeach()
corre(experimento --unir p3.csv p1.csv p2.csv --salida unidas.csv)
iguales(h1.csv unidas.csv)

# A run stopped while writing: the header, 20 rows and half of the next one.
file(STRINGS "${WORKDIR}/h1.csv" lineas ENCODING UTF-8)
list(SUBLIST lineas 0 21 primeras)
list(GET lineas 21 media)
string(SUBSTRING "${media}" 0 7 media)
string(REPLACE ";" "\n" primeras "${primeras}")
file(WRITE "${WORKDIR}/seguida.csv.parcial" "${primeras}\n${media}")
corre(experimento "${PROGRAMA}" --salida seguida.csv --continuar --hilos 2 --sin-tiempos)
iguales(h1.csv seguida.csv)
if(EXISTS "${WORKDIR}/seguida.csv.parcial")
  message(FATAL_ERROR "the partial file is still there")
endif()

# Rows equal to planificar: total time, interruptions and communications.
foreach(fila IN LISTS lineas)
  if(NOT fila MATCHES "^[0-9]+,doce\\.txt,")
    continue()
  endif()
  # Fields: number, graph, tasks, edges, text, name, options, cpu, tapi, total, ...,
  # interruptions (13), communications (14).
  string(REPLACE "," ";" campos "${fila}")
  list(GET campos 5 algoritmo)
  list(GET campos 6 opciones)
  list(GET campos 7 cpu)
  list(GET campos 8 tapi)
  list(GET campos 9 total)
  list(GET campos 13 interrupciones)
  list(GET campos 14 comunicaciones)
  separate_arguments(opciones UNIX_COMMAND "${opciones}")
  get_filename_component(datos "${PROGRAMA}" DIRECTORY)
  corre(planificar "${datos}/doce.txt" --algoritmo ${algoritmo} ${opciones} --cpu ${cpu}
        --tapi ${tapi})
  if(NOT salida MATCHES "Tiempo total: ${total}\n.*Interrupciones: ${interrupciones}\nComunicaciones: ${comunicaciones}\n")
    message(FATAL_ERROR "planificar ${algoritmo} ${opciones} --cpu ${cpu} differs from ${fila}:\n${salida}")
  endif()
endforeach()
