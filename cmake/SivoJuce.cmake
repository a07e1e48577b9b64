# One build of JUCE's modules, shared by the plug-in, the tests and the tools.
# The modules are linked privately (so their sources are compiled here once) and their include
# paths and definitions are re-exported, so that users of sivo_juce see the same headers.
find_package(JUCE 7.0.5 CONFIG REQUIRED)
find_package(ZLIB REQUIRED)

add_library(sivo_juce STATIC)
target_link_libraries(sivo_juce
  PRIVATE
    juce::juce_core
    juce::juce_events
    juce::juce_data_structures
    juce::juce_graphics
    juce::juce_gui_basics
    juce::juce_audio_basics
    juce::juce_audio_formats
    juce::juce_audio_processors
  PUBLIC
    juce::juce_recommended_config_flags
    # Debian's JUCE uses the system's image and compression libraries instead of its own copies.
    juce::pkgconfig_JUCE_IMG_LINUX_DEPS
    ZLIB::ZLIB)

target_compile_definitions(sivo_juce
  PUBLIC
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=0
    JUCE_PLUGINHOST_VST3=1
    JUCE_STRICT_REFCOUNTEDPOINTER=1
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_USE_XRANDR=1
    JUCE_USE_XINERAMA=1
    JUCE_MODAL_LOOPS_PERMITTED=1
    JUCE_USE_FLAC=0
    JUCE_USE_OGGVORBIS=0
    JUCE_USE_MP3AUDIOFORMAT=0
    JUCE_USE_LAME_AUDIO_FORMAT=0)

target_include_directories(sivo_juce INTERFACE $<TARGET_PROPERTY:sivo_juce,INCLUDE_DIRECTORIES>)
target_compile_definitions(sivo_juce INTERFACE $<TARGET_PROPERTY:sivo_juce,COMPILE_DEFINITIONS>)
target_compile_options(sivo_juce PRIVATE -w)
