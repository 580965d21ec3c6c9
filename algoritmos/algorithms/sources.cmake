target_sources(algoritmos PRIVATE ${CMAKE_CURRENT_LIST_DIR}/algoritmo1.cpp)
