# The folder that stands in for the user's home while the suite runs. MODE=clear empties it
# before the first test; MODE=check fails if any test left a save or analytics file there,
# that is, wrote where a player's progress lives instead of in its own temporary folder.
if(MODE STREQUAL "clear")
  file(REMOVE_RECURSE "${HOME}")
  file(MAKE_DIRECTORY "${HOME}")
elseif(MODE STREQUAL "check")
  file(GLOB_RECURSE left LIST_DIRECTORIES false "${HOME}/*prefs.sqlite*" "${HOME}/*analytics.jsonl")
  if(left)
    message(FATAL_ERROR "tests wrote into the user's folder: ${left}")
  endif()
endif()
