target_sources(algoritmos PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/intervalo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/procesador.cpp
  ${CMAKE_CURRENT_LIST_DIR}/algoritmo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/algoritmo_archivo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/algoritmo_dibujo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/verificador.cpp
  ${CMAKE_CURRENT_LIST_DIR}/azar.cpp)
