# kroja_embed_resources(TARGET FILES...): compiles resource files into TARGET. Each file is registered by
# type = its folder's name ("strings", "dialogs") and name = its file name without extension ("pl", "8003");
# the generated source exports the table as the C symbol zcrxModuleResources, which the host's dynamic
# linker finds when it loads the module.
set(KROJA_EMBED_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/KrojaEmbedResources.cmake)

function(kroja_embed_resources target)
  set(files)
  foreach(f ${ARGN})
    get_filename_component(abs ${f} ABSOLUTE)
    list(APPEND files ${abs})
  endforeach()
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.cpp)
  string(REPLACE ";" "|" files_arg "${files}")
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DOUTPUT=${out} "-DFILES=${files_arg}" -P ${KROJA_EMBED_SCRIPT}
    DEPENDS ${files} ${KROJA_EMBED_SCRIPT}
    COMMENT "Embedding resources of ${target}"
    VERBATIM)
  target_sources(${target} PRIVATE ${out})
endfunction()
