# The web build's libraries: SDL2, Bullet and SQLite built with Emscripten by
# tools/web/toolchain.sh into PARKING_WEB_PREFIX, OpenAL and GLES 3 (WebGL 2) from Emscripten
# itself, the header-only libraries from the system's packages. Each gets the target name the
# native build's find_package gives it, so the targets below them are the same in both builds.
if(NOT PARKING_WEB_PREFIX)
  message(FATAL_ERROR "the web build needs -DPARKING_WEB_PREFIX=<tools/web/toolchain.sh's prefix>")
endif()

# The header-only libraries, each linked into an include folder of its own: /usr/include itself
# would bring glibc's headers in over Emscripten's.
set(PARKING_WEB_HEADERS "${CMAKE_BINARY_DIR}/web-headers")
file(MAKE_DIRECTORY "${PARKING_WEB_HEADERS}")
foreach(dir glm nlohmann tweeny)
  file(CREATE_LINK "/usr/include/${dir}" "${PARKING_WEB_HEADERS}/${dir}" SYMBOLIC)
endforeach()
file(CREATE_LINK "/usr/include/stb" "${PARKING_WEB_HEADERS}/stb-headers" SYMBOLIC)

function(parking_web_library name)
  cmake_parse_arguments(ARG "" "" "INCLUDE;LINK" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  if(ARG_INCLUDE)
    set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${ARG_INCLUDE}")
  endif()
  if(ARG_LINK)
    set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${ARG_LINK}")
  endif()
endfunction()

parking_web_library(PkgConfig::SDL2 INCLUDE "${PARKING_WEB_PREFIX}/include/SDL2"
  LINK "${PARKING_WEB_PREFIX}/lib/libSDL2.a")
parking_web_library(PkgConfig::EPOXY INCLUDE "${CMAKE_SOURCE_DIR}/web/include")
parking_web_library(PkgConfig::OPENAL LINK "-lopenal")
parking_web_library(PkgConfig::BULLET INCLUDE "${PARKING_WEB_PREFIX}/include/bullet"
  LINK "${PARKING_WEB_PREFIX}/lib/libBulletDynamics.a;${PARKING_WEB_PREFIX}/lib/libBulletCollision.a;${PARKING_WEB_PREFIX}/lib/libLinearMath.a")
parking_web_library(SQLite::SQLite3 INCLUDE "${PARKING_WEB_PREFIX}/include"
  LINK "${PARKING_WEB_PREFIX}/lib/libsqlite3.a")
parking_web_library(nlohmann_json::nlohmann_json INCLUDE "${PARKING_WEB_HEADERS}")
parking_web_library(glm::glm INCLUDE "${PARKING_WEB_HEADERS}")
parking_web_library(Threads::Threads)
set(BULLET_INCLUDE_DIRS "${PARKING_WEB_PREFIX}/include/bullet")
set(PARKING_STB_INCLUDE "${PARKING_WEB_HEADERS}/stb-headers")

# nlohmann-json throws; Emscripten leaves exceptions off unless asked.
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)
