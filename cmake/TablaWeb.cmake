# kelvara_tabla_web(<target> <folder> [DEPENDS <file>...])
# A static library holding <folder> as the compiled-in web-files table, reached through
# kelvara::framework::embedded_assets(). Link exactly one such library into each executable.
# A folder that exists when CMake runs is watched for added, removed and changed files; a folder
# written during the build is not, so name what writes it with DEPENDS.
function(kelvara_tabla_web target folder)
  cmake_parse_arguments(PARSE_ARGV 2 ARG "" "" "DEPENDS")
  get_filename_component(folder "${folder}" ABSOLUTE)
  set(out "${CMAKE_CURRENT_BINARY_DIR}/${target}")
  string(MAKE_C_IDENTIFIER "kelvara_web_blob_${target}" symbol)

  if(ARG_DEPENDS)
    set(inputs ${ARG_DEPENDS})
  else()
    file(GLOB_RECURSE inputs CONFIGURE_DEPENDS LIST_DIRECTORIES false "${folder}/*")
    # A removed file changes no input left, so the list itself is one: rewritten only when it differs.
    string(REPLACE ";" "\n" listed "${inputs}")
    file(CONFIGURE OUTPUT "${out}/archivos.txt" CONTENT "${listed}\n" @ONLY)
    list(APPEND inputs "${out}/archivos.txt")
  endif()

  add_custom_command(
    OUTPUT "${out}/tabla.cpp" "${out}/tabla.bin" "${out}/tabla.S"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${out}"
    COMMAND generar_tabla_web "${folder}" "${out}/tabla.bin" "${out}/tabla.cpp" "${out}/tabla.S" "${symbol}"
    DEPENDS generar_tabla_web ${inputs}
    COMMENT "Compiling the front-end folder ${folder} into ${target}"
    VERBATIM)
  set_source_files_properties("${out}/tabla.S" PROPERTIES OBJECT_DEPENDS "${out}/tabla.bin")

  add_library(${target} STATIC "${out}/tabla.cpp" "${out}/tabla.S")
  target_link_libraries(${target} PUBLIC kelvara_framework)
endfunction()
