# The text of a source file as the source checks read it (shared_table_queries.cmake,
# shared_table_writes.cmake): one list element per line, with the characters that CMake would
# read as list syntax or that would end a literal early put out of the way as placeholders:
#   ;    -> @P@   (a list separator)
#   \"   -> @Q@   (an escaped quote inside a literal)
#   '"'  -> @C@   (a quote character)
#   [ ]  -> @L@ @R@ (brackets would hold a list together across lines)

# The lines of `inhoud` (a file's text) into the list `uit`, placeholders in.
function(brontekst_regels inhoud uit)
  string(REPLACE ";" "@P@" inhoud "${inhoud}")
  string(REPLACE "\\\"" "@Q@" inhoud "${inhoud}")
  string(REPLACE "'\"'" "@C@" inhoud "${inhoud}")
  string(REPLACE "[" "@L@" inhoud "${inhoud}")
  string(REPLACE "]" "@R@" inhoud "${inhoud}")
  string(REPLACE "\n" ";" regels "${inhoud}")
  set(${uit} "${regels}" PARENT_SCOPE)
endfunction()

# The text of the code as it was written, from the placeholders (stripped).
function(getoond_van tekst uit)
  string(STRIP "${tekst}" t)
  string(REPLACE "@P@" ";" t "${t}")
  string(REPLACE "@Q@" "\\\"" t "${t}")
  string(REPLACE "@C@" "'\"'" t "${t}")
  string(REPLACE "@L@" "[" t "${t}")
  string(REPLACE "@R@" "]" t "${t}")
  set(${uit} "${t}" PARENT_SCOPE)
endfunction()

# The text of the string literals of one line, joined.
function(literals_van regel uit)
  string(REGEX MATCHALL "\"[^\"]*\"" literals "${regel}")
  set(tekst "")
  foreach(l ${literals})
    string(LENGTH "${l}" n)
    math(EXPR n "${n} - 2")
    string(SUBSTRING "${l}" 1 ${n} l)
    string(APPEND tekst "${l}")
  endforeach()
  set(${uit} "${tekst}" PARENT_SCOPE)
endfunction()
