# Cross-build for 64-bit Windows with Debian's mingw-w64 compilers (posix threads, so
# std::thread and std::mutex work), run under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(KELVARA_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${KELVARA_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KELVARA_MINGW}-g++-posix)
set(CMAKE_ASM_COMPILER ${KELVARA_MINGW}-gcc-posix)
set(CMAKE_RC_COMPILER ${KELVARA_MINGW}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${KELVARA_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Fully static: otherwise each executable needs libwinpthread-1.dll and the C++ runtime's
# DLLs beside it, and without them exits 53 without a word.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Debian 12 has no wine64 on PATH: wine starts the 64-bit loader for a 64-bit executable.
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
