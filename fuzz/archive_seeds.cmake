# The seeds of fuzz_archive and fuzz_decode, made with the packer: a small
# asset tree packed in every format version, stored, compressed (from
# version 2) and under the fallback key, into ARCHIVE_SEEDS, and two of its
# files (text, and a music file's bytes) into DECODE_SEEDS. For fuzz/build.sh
# and for the default build's replay tests:
#
#   cmake -DMGDPACK=build/release/mgdpack -DTREE=<scratch folder> \
#         -DARCHIVE_SEEDS=<folder> -DDECODE_SEEDS=<folder> -P fuzz/archive_seeds.cmake
#
# TREE is emptied and refilled; the seed folders are made if missing.
foreach(name MGDPACK TREE ARCHIVE_SEEDS DECODE_SEEDS)
  if(NOT DEFINED ${name})
    message(FATAL_ERROR "archive_seeds.cmake: ${name} is required")
  endif()
endforeach()

file(REMOVE_RECURSE ${TREE})
file(MAKE_DIRECTORY ${TREE}/bgm ${TREE}/enemy/boss ${TREE}/empty ${ARCHIVE_SEEDS} ${DECODE_SEEDS})
string(REPEAT "ID3 tone " 40 mp3)
file(WRITE ${TREE}/bgm/01.mp3 "${mp3}")
string(REPEAT "0,1,2,/walk\r\n" 30 ring)
file(WRITE ${TREE}/ring.csv "${ring}")
# Bytes the encoder finds few repeats in, the same every time.
string(RANDOM LENGTH 300 RANDOM_SEED 7 picture)
file(WRITE ${TREE}/enemy/boss/Boss00.png "${picture}")
file(WRITE ${TREE}/zero.bin "")

function(pack output)
  execute_process(COMMAND ${MGDPACK} ${ARGN} ${TREE} ${ARCHIVE_SEEDS}/${output} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "archive_seeds.cmake: mgdpack ${ARGN} failed (${result})")
  endif()
endfunction()

# The key fuzz_archive.cpp opens its archives with.
set(key --key SUIEI)
foreach(version RANGE 0 5)
  pack(v${version}-stored.mgd --version ${version} --store ${key})
  if(version GREATER_EQUAL 2)
    pack(v${version}-compressed.mgd --version ${version} --compress ${key})
  endif()
  pack(v${version}-fallback.mgd --version ${version} --fallback-key)
endforeach()
file(COPY ${TREE}/ring.csv ${TREE}/bgm/01.mp3 DESTINATION ${DECODE_SEEDS})
