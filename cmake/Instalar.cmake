# Installation: programs, shared libraries, public headers of the libraries
# (those ending in _interno.h are private to their library), the
# desktop entry, the document MIME types and the icons.
include(GNUInstallDirs)

set(programas vebrin vebrin-cli)
set(bibliotecas plataforma plataforma_qt plataforma_qtui plataforma_qtdiagramas grafo grafo_dot grafo_qt algoritmos experimentos union union_qt)
install(TARGETS ${programas} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS ${bibliotecas} LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})

foreach(carpeta plataforma grafo algoritmos experimentos union)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/${carpeta}/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/vebrin/${carpeta}
          FILES_MATCHING PATTERN "*.h" PATTERN "*_interno.h" EXCLUDE)
endforeach()

set(recursos ${PROJECT_SOURCE_DIR}/vebrin/recursos)
install(FILES ${recursos}/vebrin.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${recursos}/vebrin-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME vebrin.xml)
install(FILES ${recursos}/vebrin.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${recursos}/application-x-vebrin.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/mimetypes)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
