# Every library comes from Debian's packages (scripts/setup.sh installs them).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(glm REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(fmt REQUIRED)
find_package(spdlog REQUIRED)
find_package(CLI11 REQUIRED)
find_package(Boost 1.74 REQUIRED COMPONENTS locale)
find_package(OpenSSL 3 REQUIRED)

# Bullet's own CMake config is broken on Debian; its pkg-config file is not.
# The worlds' models are binary glTF; tinygltf reads them and meshoptimizer orders
# their triangles for the vertex cache.
find_package(TinyGLTF REQUIRED)
find_package(meshoptimizer REQUIRED)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
pkg_check_modules(SNDFILE REQUIRED IMPORTED_TARGET sndfile)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
# libstb.so already holds the stb_image and stb_image_write implementations.
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
# Debian ships cpp-httplib compiled: its pkg-config flags keep the ABI in step.
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
# The operators' console: Argon2id password hashes and random tokens.
pkg_check_modules(SODIUM REQUIRED IMPORTED_TARGET libsodium)
pkg_check_modules(PQXX REQUIRED IMPORTED_TARGET libpqxx)

if(STOVANEL_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(STOVANEL_BENCH)
  find_package(benchmark REQUIRED)
endif()
