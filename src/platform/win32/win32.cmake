# The Windows program's native layer: ANSI functions throughout, Windows 7 and later.
target_compile_definitions(pruneway_native PUBLIC WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)
target_link_libraries(pruneway_native PUBLIC advapi32 version)
