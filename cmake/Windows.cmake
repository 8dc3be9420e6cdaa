# The Windows build: the portable core, the OS layer's Win32 side, the file commands and their
# tests, and the executable's resources. No web-view backend can be built for Windows here, so
# the framework contributes its interface headers only and the host and program are left out.
enable_language(RC)
find_package(Threads REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

add_compile_options($<$<COMPILE_LANGUAGE:C,CXX>:-Wall> $<$<COMPILE_LANGUAGE:C,CXX>:-Wextra>)
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX)

# Header-only libraries of the build machine, reached through a folder of their own so that
# no Linux system header comes into the cross-compiler's search path.
find_path(KELVARA_NLOHMANN_INCLUDE nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(KELVARA_TERCEROS "${CMAKE_BINARY_DIR}/terceros")
file(MAKE_DIRECTORY "${KELVARA_TERCEROS}")
file(CREATE_LINK "${KELVARA_NLOHMANN_INCLUDE}/nlohmann" "${KELVARA_TERCEROS}/nlohmann" SYMBOLIC)
add_library(nlohmann_json INTERFACE)
add_library(nlohmann_json::nlohmann_json ALIAS nlohmann_json)
target_include_directories(nlohmann_json SYSTEM INTERFACE "${KELVARA_TERCEROS}")

add_subdirectory(src/base)
add_subdirectory(src/core)
add_subdirectory(src/os)
add_library(kelvara_framework INTERFACE)
target_link_libraries(kelvara_framework INTERFACE kelvara_base nlohmann_json::nlohmann_json)
add_subdirectory(src/archivos)

# The executable's resources: icon group 32512 made from the program's icon at build time,
# the version resource from project(), and the manifest.
set(KELVARA_ICO "${CMAKE_BINARY_DIR}/recursos/kelvara.ico")
set(KELVARA_ICONO_RGBA "${CMAKE_BINARY_DIR}/recursos/rgba")
set(KELVARA_MANIFIESTO "${PROJECT_SOURCE_DIR}/resources/windows/kelvara.manifest")
add_custom_command(
  OUTPUT "${KELVARA_ICO}" "${KELVARA_ICONO_RGBA}/kelvara-32.rgba" "${KELVARA_ICONO_RGBA}/kelvara-48.rgba"
  COMMAND Python3::Interpreter "${PROJECT_SOURCE_DIR}/resources/icono/hacer_ico.py"
          "${PROJECT_SOURCE_DIR}/resources/icono/kelvara-256.png" "${KELVARA_ICO}" "${KELVARA_ICONO_RGBA}"
  DEPENDS "${PROJECT_SOURCE_DIR}/resources/icono/hacer_ico.py" "${PROJECT_SOURCE_DIR}/resources/icono/kelvara-256.png"
  COMMENT "Icon group from kelvara-256.png")
add_custom_target(kelvara_icono_ico DEPENDS "${KELVARA_ICO}")
configure_file(resources/windows/kelvara.rc.in "${CMAKE_BINARY_DIR}/recursos/kelvara.rc" @ONLY)
set_source_files_properties("${CMAKE_BINARY_DIR}/recursos/kelvara.rc"
  PROPERTIES OBJECT_DEPENDS "${KELVARA_ICO};${KELVARA_MANIFIESTO}")
add_library(kelvara_recursos OBJECT "${CMAKE_BINARY_DIR}/recursos/kelvara.rc")
add_dependencies(kelvara_recursos kelvara_icono_ico)

if(KELVARA_BUILD_TESTS)
  enable_testing()
  add_subdirectory(tests/win32)
endif()
