# The browser build's platform layer (make web): emscripten's compiler with the browser behind
# platform/web (html5 events, WebGL, canvas text and pictures, Web Audio, local storage) in
# place of SDL2, SQLite and ICU, which have no port in Debian's emscripten and may not be
# fetched. Everything above platform builds unchanged.
set(TRIO_OTHER_BACKEND
    "platform/sdl/" "platform/icu/" "platform/store/sqlite_store\\.cpp$" "platform/audio/sdl_mixer_"
    "app/game_app\\.cpp$" "app/desktop_devices\\.cpp$")

# The JSON reader is header-only: Debian's copy, seen through a folder of its own so none of the
# system's other headers shadow the browser's.
find_path(TRIO_JSON_INCLUDE nlohmann/json.hpp PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(trio_json_dir ${CMAKE_BINARY_DIR}/json-include)
file(MAKE_DIRECTORY ${trio_json_dir})
file(CREATE_LINK ${TRIO_JSON_INCLUDE}/nlohmann ${trio_json_dir}/nlohmann SYMBOLIC)
add_library(trio_json INTERFACE)
target_include_directories(trio_json SYSTEM INTERFACE ${trio_json_dir})

# The rules read configuration and templates under try/catch: exceptions stay on.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

trio_layer(trio_platform platform trio_json)
# Pure pixel and address helpers the SDL backend shares with this one.
target_sources(trio_platform PRIVATE ${CMAKE_SOURCE_DIR}/platform/sdl/bitmap_ops.cpp
                                     ${CMAKE_SOURCE_DIR}/platform/sdl/web_url.cpp)
