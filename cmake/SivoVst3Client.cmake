# JUCE's VST3 client, built from a copy of Debian's source with our patches applied.
#
# The client reads the host's stored component state without checking its sizes against the
# bytes it was given, so a damaged project could crash the host. The patches check them; the
# class IDs and the state layout that hosts have stored stay as they are. A patch that no longer
# applies (another JUCE version) stops the configure.
set(sivo_vst3_client_patch_dir ${CMAKE_CURRENT_LIST_DIR}/patches)

function(sivo_patch_vst3_client)
  get_target_property(client_sources juce_audio_plugin_client_VST3 INTERFACE_SOURCES)
  list(FILTER client_sources INCLUDE REGEX "/juce_audio_plugin_client_VST3\\.cpp$")
  list(LENGTH client_sources found)
  if(NOT found EQUAL 1)
    message(FATAL_ERROR "JUCE's VST3 client source was not found in juce_audio_plugin_client_VST3")
  endif()
  get_filename_component(module_dir "${client_sources}" DIRECTORY)

  set(patches ${sivo_vst3_client_patch_dir}/juce_VST3_Wrapper-host-state-bounds.patch)
  set(work_root ${CMAKE_BINARY_DIR}/juce_patched_work)
  set(copy_root ${CMAKE_BINARY_DIR}/juce_patched)
  set(copy_dir ${copy_root}/juce_audio_plugin_client)

  # Patched in a scratch folder, then copied where it is compiled only where a file changed, so
  # that a reconfigure does not rebuild the client.
  find_program(SIVO_PATCH_PROGRAM patch REQUIRED)
  file(REMOVE_RECURSE ${work_root})
  file(MAKE_DIRECTORY ${work_root}/juce_audio_plugin_client)
  file(COPY ${module_dir}/juce_audio_plugin_client_VST3.cpp ${module_dir}/VST3
       DESTINATION ${work_root}/juce_audio_plugin_client)
  foreach(patch_file IN LISTS patches)
    execute_process(COMMAND ${SIVO_PATCH_PROGRAM} --batch --forward --fuzz=0 --silent -p1 -i ${patch_file}
                    WORKING_DIRECTORY ${work_root}
                    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT result EQUAL 0)
      message(FATAL_ERROR "${patch_file} does not apply to JUCE's VST3 client in ${module_dir}:\n${output}")
    endif()
  endforeach()
  # The module's shared headers stay the originals, reached through the module path: a second copy
  # of a header that the module's own header also includes would be defined twice.
  set(wrapper ${work_root}/juce_audio_plugin_client/VST3/juce_VST3_Wrapper.cpp)
  file(READ ${wrapper} wrapper_text)
  string(REGEX REPLACE "#include \"\\.\\./utility/([^\"]+)\"" "#include <juce_audio_plugin_client/utility/\\1>"
         redirected_text "${wrapper_text}")
  if(redirected_text STREQUAL wrapper_text)
    message(FATAL_ERROR "JUCE's VST3 client in ${module_dir} no longer includes its utility headers as expected")
  endif()
  file(WRITE ${wrapper} "${redirected_text}")
  file(GLOB_RECURSE patched_files RELATIVE ${work_root} ${work_root}/*)
  foreach(file IN LISTS patched_files)
    configure_file(${work_root}/${file} ${copy_root}/${file} COPYONLY)
  endforeach()
  file(REMOVE_RECURSE ${work_root})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${patches} ${module_dir}/VST3/juce_VST3_Wrapper.cpp)

  get_target_property(all_sources juce_audio_plugin_client_VST3 INTERFACE_SOURCES)
  set(patched_sources)
  foreach(source IN LISTS all_sources)
    if(source STREQUAL client_sources)
      set(source ${copy_dir}/juce_audio_plugin_client_VST3.cpp)
    endif()
    list(APPEND patched_sources ${source})
  endforeach()
  set_property(TARGET juce_audio_plugin_client_VST3 PROPERTY INTERFACE_SOURCES ${patched_sources})
endfunction()

sivo_patch_vst3_client()
