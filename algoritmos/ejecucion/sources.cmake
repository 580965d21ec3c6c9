target_sources(algoritmos PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ejecucion.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cota.cpp
  ${CMAKE_CURRENT_LIST_DIR}/optimos.cpp)
