# The physics solver's inline rows (src/platform/physics/ReservedSolver.*, ReservedDynamicsWorld.*) reach
# into members Bullet keeps protected or private, as Bullet 3.24 lays them out. They are built only against
# that version; any other Bullet gets Bullet's stock solver and world, with one message saying so.
option(ZW_INLINE_SOLVER_ROWS "Solve the physics rows inline (Bullet 3.24 only); OFF: Bullet's stock solver" ON)
set(ZW_SOLVER_ROWS_BULLET 324)

set(ZW_BULLET_VERSION 0)
find_file(ZW_BULLET_SCALAR_H LinearMath/btScalar.h PATHS ${BULLET_INCLUDE_DIRS} NO_DEFAULT_PATH)
if(ZW_BULLET_SCALAR_H)
  file(STRINGS "${ZW_BULLET_SCALAR_H}" version_line REGEX "^#define[ \t]+BT_BULLET_VERSION[ \t]+[0-9]+")
  string(REGEX REPLACE ".*BT_BULLET_VERSION[ \t]+([0-9]+).*" "\\1" ZW_BULLET_VERSION "${version_line}")
endif()

# BT_BULLET_VERSION is major * 100 + minor: 324 is 3.24.
function(zw_bullet_version_text number out)
  math(EXPR major "${number} / 100")
  math(EXPR minor "${number} % 100")
  set(${out} "${major}.${minor}" PARENT_SCOPE)
endfunction()

set(ZW_SOLVER_ROWS_INLINE ${ZW_INLINE_SOLVER_ROWS})
if(ZW_INLINE_SOLVER_ROWS AND NOT ZW_BULLET_VERSION EQUAL ZW_SOLVER_ROWS_BULLET)
  zw_bullet_version_text(${ZW_BULLET_VERSION} found)
  zw_bullet_version_text(${ZW_SOLVER_ROWS_BULLET} wanted)
  message(WARNING "Bullet ${found} found, but the inline solver rows are written against Bullet ${wanted}: "
                  "building with Bullet's stock solver instead.")
  set(ZW_SOLVER_ROWS_INLINE OFF)
endif()
configure_file("${CMAKE_SOURCE_DIR}/src/platform/physics/SolverSettings.h.in"
               "${CMAKE_BINARY_DIR}/generated/SolverSettings.h" @ONLY)
