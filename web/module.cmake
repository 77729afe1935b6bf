# The browser module: build-web/trio.js + trio.wasm, the JSON resources packed into trio.data
# (read through emscripten's in-memory files, as the desktop reads the assets folder), the
# pictures and sounds beside it for the browser to fetch, and our own page.
set(web_out ${CMAKE_BINARY_DIR})
add_executable(trio ${CMAKE_SOURCE_DIR}/app/web_main.cpp)
target_link_libraries(trio PRIVATE trio_app)

# The JavaScript halves of platform/web (emscripten --js-library files).
file(GLOB web_js_libraries CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/web/*.js)
foreach(library ${web_js_libraries})
  target_link_options(trio PRIVATE "SHELL:--js-library ${library}")
endforeach()
set_property(TARGET trio APPEND PROPERTY LINK_DEPENDS ${web_js_libraries})

# The page's side of scripted runs (?script=, web/journey.js) comes before the module's code.
target_link_options(trio PRIVATE "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/journey.js")
set_property(TARGET trio APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/journey.js)

set(packed_assets Config Prefabs Scenes Settings font)
set(preload "")
foreach(folder ${packed_assets})
  list(APPEND preload "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets/${folder}@/assets/${folder}")
endforeach()
target_link_options(trio PRIVATE
  ${preload}
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sMIN_WEBGL_VERSION=1
  -sMAX_WEBGL_VERSION=1
  "-sEXPORTED_RUNTIME_METHODS=['ccall','cwrap','FS','UTF8ToString','stringToUTF8','lengthBytesUTF8']"
  -sEXPORTED_FUNCTIONS=['_main','_malloc','_free'])

# What web_media.js loads before the game starts: every picture, and the sound effects to fetch
# (an effect must sound within its moment). The music ("sounds/music_*") is most of the download
# and cannot sound before the player's first touch anyway: it is fetched when it is to play.
file(GLOB web_pictures CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/assets
     ${CMAKE_SOURCE_DIR}/assets/images/*.svg ${CMAKE_SOURCE_DIR}/assets/images/*.png)
file(GLOB web_sounds CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/assets ${CMAKE_SOURCE_DIR}/assets/sounds/*.wav)
file(GLOB web_music CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/assets ${CMAKE_SOURCE_DIR}/assets/sounds/music_*.wav)
list(REMOVE_ITEM web_sounds ${web_music})
list(JOIN web_pictures "\", \"" picture_list)
list(JOIN web_sounds "\", \"" sound_list)
list(JOIN web_music "\", \"" music_list)
file(CONFIGURE OUTPUT ${web_out}/assets/media.json
     CONTENT "{\"pictures\": [\"${picture_list}\"],\n \"sounds\": [\"${sound_list}\"],\n \"music\": [\"${music_list}\"]}\n")

# The page, and the pictures and sounds the browser loads by address.
add_custom_command(TARGET trio POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/web/index.html ${web_out}/index.html
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/assets/images ${web_out}/assets/images
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/assets/sounds ${web_out}/assets/sounds
  VERBATIM)
