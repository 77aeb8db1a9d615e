# Writes the build date into one small source file (cmake -P, at every build):
#   cmake -DTV_BRON=<checkout> -DTV_UIT=<file.cpp> -DTV_CONFIGUREER=<epoch> -P cmake/bouwdatum.cmake
# The date is that of SOURCE_DATE_EPOCH when it is set (reproducible builds), else that of the
# checkout's last commit, else that of the configure step; always in UTC. The file is written
# only when its text changes, so a build on another day recompiles this one file and nothing
# else, and ccache serves every other object as before.
cmake_minimum_required(VERSION 3.25)
set(epoch "")
if(DEFINED ENV{SOURCE_DATE_EPOCH} AND "$ENV{SOURCE_DATE_EPOCH}" MATCHES "^[0-9]+$")
  set(epoch "$ENV{SOURCE_DATE_EPOCH}")
else()
  find_program(tv_git git)
  if(tv_git)
    execute_process(COMMAND ${tv_git} -C "${TV_BRON}" log -1 --format=%ct
                    RESULT_VARIABLE uitkomst OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(uitkomst EQUAL 0 AND commit MATCHES "^[0-9]+$")
      set(epoch "${commit}")
    endif()
  endif()
  if(epoch STREQUAL "")
    set(epoch "${TV_CONFIGUREER}")
  endif()
endif()
# string(TIMESTAMP) gives the time of SOURCE_DATE_EPOCH when that is set.
set(ENV{SOURCE_DATE_EPOCH} "${epoch}")
string(TIMESTAMP datum "%Y%m%d" UTC)
file(CONFIGURE OUTPUT "${TV_UIT}" CONTENT "// Written at every build by cmake/bouwdatum.cmake: the date of this build.
#include \"common/SessieKern.h\"

namespace tv::common {
extern const QString ProgrammaDatum = QStringLiteral(\"@datum@\");
}
" @ONLY)
