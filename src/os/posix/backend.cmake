# The program's icon is linked in, as a resource would be on Windows.
set(KELVARA_ICONO_PNG "${PROJECT_SOURCE_DIR}/resources/icono/kelvara-256.png")
configure_file(posix/icono_incrustado.S.in "${CMAKE_CURRENT_BINARY_DIR}/icono_incrustado.S" @ONLY)
set_source_files_properties("${CMAKE_CURRENT_BINARY_DIR}/icono_incrustado.S"
  PROPERTIES OBJECT_DEPENDS "${KELVARA_ICONO_PNG}")
target_sources(kelvara_os PRIVATE "${CMAKE_CURRENT_BINARY_DIR}/icono_incrustado.S")
target_link_libraries(kelvara_os PRIVATE PkgConfig::GLIB Threads::Threads)
