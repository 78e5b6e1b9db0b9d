# The page: the game compiled to WebAssembly (smileclinic.js/.wasm), its catalogue and the two DejaVu faces
# preloaded (smileclinic.data), and the page around it (index.html).
add_executable(smileclinic_web ${CMAKE_CURRENT_SOURCE_DIR}/web/WebMain.cpp)
target_link_libraries(smileclinic_web PRIVATE game_app)
set_target_properties(smileclinic_web PROPERTIES OUTPUT_NAME smileclinic SUFFIX .js)
set(SMILE_WEB_FONTS /usr/share/fonts/truetype/dejavu CACHE PATH "Folder of DejaVuSans.ttf and DejaVuSans-Bold.ttf")
set(web_assets ${PROJECT_SOURCE_DIR}/assets/levels.json ${SMILE_WEB_FONTS}/DejaVuSans.ttf
               ${SMILE_WEB_FONTS}/DejaVuSans-Bold.ttf)
target_link_options(smileclinic_web PRIVATE
    -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sFULL_ES3=1
    -lopenal -lidbfs.js
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
    -sENVIRONMENT=web
    # The text a phone's keyboard typed comes back from the page in memory the module allocates.
    -sEXPORTED_FUNCTIONS=_main,_malloc,_free
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets/levels.json@/assets/levels.json"
    "SHELL:--preload-file ${SMILE_WEB_FONTS}/DejaVuSans.ttf@/fonts/DejaVuSans.ttf"
    "SHELL:--preload-file ${SMILE_WEB_FONTS}/DejaVuSans-Bold.ttf@/fonts/DejaVuSans-Bold.ttf")
set_property(TARGET smileclinic_web APPEND PROPERTY LINK_DEPENDS ${web_assets})
# The page is copied whenever it changes, also when the module is up to date.
add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/index.html
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/web/index.html ${CMAKE_CURRENT_BINARY_DIR}/index.html
    DEPENDS ${PROJECT_SOURCE_DIR}/web/index.html)
add_custom_target(smileclinic_web_page ALL DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/index.html)
add_dependencies(smileclinic_web smileclinic_web_page)
