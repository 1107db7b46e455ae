# The default keywords, in order: compiled into the program, which rebuilds its keyword file with
# them, and written one a line with CRLF to the default.prw that every build puts beside its program.
set(PRUNEWAY_DEFAULT_KEYWORDS Retained MaxNumberOfThreads ThreadsPerObject DebugStartup ThreadingModel)

list(JOIN PRUNEWAY_DEFAULT_KEYWORDS "\", \"" PRUNEWAY_DEFAULT_KEYWORDS_CXX)
set(PRUNEWAY_DEFAULT_KEYWORDS_CXX "\"${PRUNEWAY_DEFAULT_KEYWORDS_CXX}\"")
configure_file(${CMAKE_CURRENT_LIST_DIR}/default_keywords.h.in
               ${PRUNEWAY_GENERATED}/core/keywords/default_keywords.h @ONLY)

list(JOIN PRUNEWAY_DEFAULT_KEYWORDS "\r\n" keyword_lines)
set(PRUNEWAY_KEYWORD_FILE ${CMAKE_BINARY_DIR}/default.prw)
file(WRITE ${PRUNEWAY_KEYWORD_FILE} "${keyword_lines}\r\n")
