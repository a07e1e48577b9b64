# Installing puts the bundle where Linux VST3 hosts look, and the factory presets and the asset
# pack into the product data folder. Two components, because the data folder may need root.
if(NOT TARGET Sivo_VST3)
  return()
endif()

set(SIVO_VST3_INSTALL_DIR "$ENV{HOME}/.vst3" CACHE PATH "Folder that receives Sivo.vst3")
if(NOT "$ENV{SIVO_DATA_DIR}" STREQUAL "")
  set(sivo_default_data_dir "$ENV{SIVO_DATA_DIR}")
else()
  set(sivo_default_data_dir "/opt/Quillmere/Sivo")
endif()
set(SIVO_DATA_INSTALL_DIR "${sivo_default_data_dir}" CACHE PATH "The product data folder")

install(DIRECTORY "${SIVO_VST3_BUNDLE}" DESTINATION "${SIVO_VST3_INSTALL_DIR}" USE_SOURCE_PERMISSIONS
        COMPONENT plugin)

get_property(sivo_factory_presets GLOBAL PROPERTY SIVO_FACTORY_PRESETS_DIR)
if(NOT sivo_factory_presets AND DEFINED SIVO_FACTORY_PRESETS_DIR)
  set(sivo_factory_presets "${SIVO_FACTORY_PRESETS_DIR}")
endif()
if(sivo_factory_presets)
  install(DIRECTORY "${sivo_factory_presets}/" DESTINATION "${SIVO_DATA_INSTALL_DIR}/Factory Presets"
          COMPONENT data)
endif()

get_property(sivo_asset_pack GLOBAL PROPERTY SIVO_ASSET_PACK)
if(NOT sivo_asset_pack AND DEFINED SIVO_ASSET_PACK)
  set(sivo_asset_pack "${SIVO_ASSET_PACK}")
endif()
if(sivo_asset_pack)
  install(FILES "${sivo_asset_pack}" DESTINATION "${SIVO_DATA_INSTALL_DIR}/appdata" COMPONENT data)
endif()

# Who installs decides whose the user folder is. Installed by root (through sudo), the data folder
# is the machine's and its user folder is shared as shared folders are on Linux: anyone may add
# presets, only a file's owner may replace or remove it (mode 1777), while the DAW runs as the
# musician. Installed by anyone else, the data folder is theirs, often in a home others may enter:
# the user folder is theirs alone, and a folder an older install shared is made theirs again. Only
# the folder's own mode changes, never the files in it. CMake's permission keywords have no sticky
# bit, and no way to take write access away while keeping the rest of a mode.
install(CODE "
  set(sivo_user_presets \"\$ENV{DESTDIR}${SIVO_DATA_INSTALL_DIR}/User Presets\")
  execute_process(COMMAND id -u OUTPUT_VARIABLE sivo_installer OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(sivo_installer STREQUAL \"0\")
    set(sivo_user_presets_mode 1777)
    set(sivo_user_presets_kind \"shared by every user of this machine\")
  else()
    set(sivo_user_presets_mode u+rwx,go-w,a-t)
    set(sivo_user_presets_kind \"yours alone\")
  endif()
  message(STATUS \"Installing: \${sivo_user_presets} (\${sivo_user_presets_kind})\")
  file(MAKE_DIRECTORY \"\${sivo_user_presets}\")
  execute_process(COMMAND chmod \${sivo_user_presets_mode} \"\${sivo_user_presets}\"
                  RESULT_VARIABLE sivo_chmod_result ERROR_VARIABLE sivo_chmod_error)
  if(NOT sivo_chmod_result EQUAL 0)
    message(FATAL_ERROR \"Could not make \${sivo_user_presets} \${sivo_user_presets_kind}: \${sivo_chmod_error}\")
  endif()
" COMPONENT data)
