# Golden runs of vebrin-cli almacen and componer, as cli_test runs them, after
# the commands of PREVIO (split by Y) run in the same folder; AUSENTE names a
# file that the run must not leave behind.
function(cli_union_test name)
  cmake_parse_arguments(C "" "CODE;STDOUT;STDERR;AUSENTE;PROGRAMA" "ARGS;PREVIO;THEN;SAME" ${ARGN})
  string(REPLACE ";" "|" args "${C_ARGS}")
  string(REPLACE ";" "|" previo "${C_PREVIO}")
  set(defs -DCLI=$<TARGET_FILE:vebrin-cli> -DARGS=${args} -DCODE=${C_CODE} -DPREVIO=${previo}
      -DWORKDIR=${CMAKE_CURRENT_BINARY_DIR}/trabajo/${name})
  if(C_STDOUT)
    list(APPEND defs -DSTDOUT_FILE=${ESPERADO}/${C_STDOUT})
  endif()
  if(C_STDERR)
    list(APPEND defs "-DSTDERR_CONTAINS=${C_STDERR}")
  endif()
  if(C_PROGRAMA)
    list(APPEND defs -DPROGRAMA=${C_PROGRAMA})
  endif()
  if(C_AUSENTE)
    list(APPEND defs -DAUSENTE=${C_AUSENTE})
  endif()
  if(C_THEN)
    string(REPLACE ";" "|" then "${C_THEN}")
    list(APPEND defs -DTHEN=${then})
  endif()
  if(C_SAME)
    string(REPLACE ";" "|" same "${C_SAME}")
    list(APPEND defs -DSAME_FILES=${same})
  endif()
  add_test(NAME cli.${name} COMMAND ${CMAKE_COMMAND} ${defs}
           -P ${CMAKE_CURRENT_SOURCE_DIR}/ejecuta_union.cmake)
  set_tests_properties(cli.${name} PROPERTIES LABELS "cli;formato")
endfunction()

set(BD_EJEMPLO almacen crear bd.db
  Y almacen guardar bd.db ${EJEMPLOS}/ejemplo.txt --tipo 3 --funcion 1 --tamano 1000 --divisible
    --descripcion "Filtro y transformada"
  Y almacen guardar bd.db ${EJEMPLOS}/interrupcion.txt --tipo 4 --funcion 1 --descripcion "Interrupción")

cli_union_test(almacen_extraer_texto CODE 0 PREVIO ${BD_EJEMPLO}
  ARGS almacen extraer bd.db 3 1 e.txt SAME ${EJEMPLOS}/ejemplo.txt e.txt)
cli_union_test(almacen_extraer_binario CODE 0 PREVIO ${BD_EJEMPLO}
  ARGS almacen extraer bd.db 3 1 e.vbn SAME ${DATOS}/ejemplo.vbn e.vbn)
cli_union_test(almacen_listar CODE 0 PREVIO ${BD_EJEMPLO} ARGS almacen listar bd.db
  STDOUT almacen_listar.txt)
cli_union_test(almacen_repetido CODE 1 PREVIO ${BD_EJEMPLO}
  ARGS almacen guardar bd.db ${EJEMPLOS}/interrupcion.txt --tipo 3 --funcion 1
  STDERR "Ya hay un registro para el OPI y función indicados")
cli_union_test(almacen_extraer_falta CODE 1 PREVIO ${BD_EJEMPLO} ARGS almacen extraer bd.db 3 2 e.txt
  STDERR "No se encuentra el OPI en la BD" AUSENTE e.txt)
cli_union_test(almacen_crear_existente CODE 1 PREVIO almacen crear bd.db ARGS almacen crear bd.db
  STDERR "ya existe")
cli_union_test(almacen_descripcion_larga CODE 2 PREVIO almacen crear bd.db
  ARGS almacen guardar bd.db ${EJEMPLOS}/ejemplo.txt --tipo 1 --funcion 1
       --descripcion "123456789012345678901234567890123456789012345678901"
  STDERR "Escriba no más de 50 caracteres.")
cli_union_test(almacen_tipo_negativo CODE 2 PREVIO almacen crear bd.db
  ARGS almacen guardar bd.db ${EJEMPLOS}/ejemplo.txt --tipo -1 --funcion 1 STDERR "--tipo espera")
cli_union_test(almacen_sin_tabla CODE 1 ARGS almacen listar ${EJEMPLOS}/ejemplo.txt
  STDERR "No se puede acceder a la BD")
cli_union_test(almacen_sin_orden CODE 2 ARGS almacen STDERR "crear, guardar, listar o extraer")

cli_union_test(componer_ejemplo CODE 0 PREVIO ${BD_EJEMPLO}
  ARGS componer bd.db ${EJEMPLOS}/programa.json compuesto.txt STDOUT componer_ejemplo.txt
  THEN info compuesto.txt SAME ${DATOS}/compuesto.txt compuesto.txt)
cli_union_test(componer_falta_opi CODE 1 PREVIO ${BD_EJEMPLO}
  ARGS componer bd.db ${DATOS}/programa_falta.json r.txt
  STDERR "No se encuentra el OPI en la BD\ntipo 9, función 9" AUSENTE r.txt)
cli_union_test(componer_json_roto CODE 1 PREVIO ${BD_EJEMPLO}
  ARGS componer bd.db ${DATOS}/programa_roto.json r.txt STDERR "línea 3, columna 33" AUSENTE r.txt)
cli_union_test(componer_clave_desconocida CODE 1 PREVIO ${BD_EJEMPLO}
  ARGS componer bd.db ${DATOS}/programa_clave.json r.txt STDERR "clave desconocida «hijo»")
cli_union_test(componer_sin_base CODE 1 ARGS componer no_hay.db ${EJEMPLOS}/programa.json r.txt
  STDERR "No se puede abrir la base de datos" AUSENTE r.txt)

# The C host composes the same graph as the equivalent program.
cli_union_test(anfitrion_c CODE 0 PROGRAMA $<TARGET_FILE:anfitrion_union>
  PREVIO ${BD_EJEMPLO} Y componer bd.db ${DATOS}/programa_anfitrion.json esperado.vbn
  ARGS bd.db r.vbn SAME esperado.vbn r.vbn)
cli_union_test(anfitrion_c_falta_base CODE 1 PROGRAMA $<TARGET_FILE:anfitrion_union>
  ARGS no_hay.db r.vbn STDERR "No se puede abrir la base de datos" AUSENTE r.vbn)
