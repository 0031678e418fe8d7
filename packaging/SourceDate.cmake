# Read by cpack before it packs (CPACK_PROJECT_CONFIG_FILE). The package's file and archive
# times come from SOURCE_DATE_EPOCH; where whoever builds has not set it, it is the time of
# the last commit, so that two builds of one commit give the same package.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  execute_process(COMMAND git -C "${CPACK_UMRECHNUNG_SOURCE_DIR}" log -1 --format=%ct
                  OUTPUT_VARIABLE commit_time OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE git_result ERROR_QUIET)
  if(git_result EQUAL 0 AND commit_time MATCHES "^[0-9]+$")
    set(ENV{SOURCE_DATE_EPOCH} "${commit_time}")
  else()
    message(WARNING "No git history in ${CPACK_UMRECHNUNG_SOURCE_DIR} and no SOURCE_DATE_EPOCH: "
                    "the package carries the build time")
  endif()
endif()
