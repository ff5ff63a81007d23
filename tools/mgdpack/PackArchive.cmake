# lanterns_pack_archive(<target> SOURCE <folder> OUTPUT <file.mgd>
#                       [VERSION 0..5] [STORE] [FALLBACK_KEY] [DEPENDS files...])
#
# Packs a folder into an asset archive with the game's key (the build setting
# LANTERNS_ARCHIVE_KEY), compressed, format version 5 unless told otherwise.
# DEPENDS names files whose change repacks (e.g. the content generator's
# witness file). Include this file from any CMakeLists.txt: it refers to the
# mgdpack target by name, so the order of folders does not matter.
function(lanterns_pack_archive target)
  cmake_parse_arguments(PACK "STORE;FALLBACK_KEY" "SOURCE;OUTPUT;VERSION" "DEPENDS" ${ARGN})
  if(NOT PACK_SOURCE OR NOT PACK_OUTPUT)
    message(FATAL_ERROR "lanterns_pack_archive: SOURCE and OUTPUT are required")
  endif()
  if(NOT DEFINED PACK_VERSION)
    set(PACK_VERSION 5)
  endif()
  set(mode --compress)
  if(PACK_STORE)
    set(mode --store)
  endif()
  set(key --key "${LANTERNS_ARCHIVE_KEY}")
  if(PACK_FALLBACK_KEY)
    set(key --fallback-key)
  endif()
  add_custom_command(OUTPUT ${PACK_OUTPUT}
    COMMAND mgdpack --version ${PACK_VERSION} ${mode} ${key} ${PACK_SOURCE} ${PACK_OUTPUT}
    DEPENDS mgdpack ${PACK_DEPENDS}
    COMMENT "Packing ${PACK_SOURCE} into ${PACK_OUTPUT}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${PACK_OUTPUT})
endfunction()
