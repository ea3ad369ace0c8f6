# qorvane_uses_audio_tool(TARGET): the test runs the audio inspector; it is built first and
# its path reaches the test as audioTool() (tests/support/AudioTool.h).
function(qorvane_uses_audio_tool target)
  add_dependencies(${target} qorvane-audio)
  target_compile_definitions(${target} PRIVATE QORVANE_AUDIO_TOOL="$<TARGET_FILE:qorvane-audio>")
endfunction()
