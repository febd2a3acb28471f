# The built-in bookmark records compiled in under :/BuiltInBookmarks.
set(SPIRAL_BUILT_IN_BOOKMARK_FILES
  ${PROJECT_SOURCE_DIR}/resources/BuiltInBookmarks/double_spiral.json
  ${PROJECT_SOURCE_DIR}/resources/BuiltInBookmarks/elephant_valley.json
  ${PROJECT_SOURCE_DIR}/resources/BuiltInBookmarks/feigenbaum_point.json
  ${PROJECT_SOURCE_DIR}/resources/BuiltInBookmarks/julia_island.json
  ${PROJECT_SOURCE_DIR}/resources/BuiltInBookmarks/misiurewicz_dendrite.json
  ${PROJECT_SOURCE_DIR}/resources/BuiltInBookmarks/northern_spiral.json
  ${PROJECT_SOURCE_DIR}/resources/BuiltInBookmarks/period_three_minibrot.json
  ${PROJECT_SOURCE_DIR}/resources/BuiltInBookmarks/seahorse_tail.json
  ${PROJECT_SOURCE_DIR}/resources/BuiltInBookmarks/seahorse_tendrils.json
  ${PROJECT_SOURCE_DIR}/resources/BuiltInBookmarks/seahorse_valley.json
  ${PROJECT_SOURCE_DIR}/resources/BuiltInBookmarks/spiral_galaxy.json
  ${PROJECT_SOURCE_DIR}/resources/BuiltInBookmarks/starfish.json
  ${PROJECT_SOURCE_DIR}/resources/BuiltInBookmarks/the_needle.json
  ${PROJECT_SOURCE_DIR}/resources/BuiltInBookmarks/the_whole_set.json
  ${PROJECT_SOURCE_DIR}/resources/BuiltInBookmarks/triple_spiral_valley.json
)
