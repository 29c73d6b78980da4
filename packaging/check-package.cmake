# Makes the Debian package with cpack into a scratch folder and checks what
# apt will see: the files at their Debian places, and Depends naming both
# what dpkg-shlibdeps found in the binaries and what Qt loads at run time.
#   cmake -DCPACK=... -DBUILD_DIR=... -DOUT_DIR=... -DPROGRAM_DIR=lib/mirthel -P check-package.cmake
file(REMOVE_RECURSE ${OUT_DIR})
execute_process(COMMAND ${CPACK} -G DEB --config ${BUILD_DIR}/CPackConfig.cmake -B ${OUT_DIR}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cpack failed:\n${output}")
endif()
file(GLOB packages ${OUT_DIR}/mirthel_*.deb)
list(LENGTH packages count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "cpack made ${count} packages named mirthel_*.deb, not one:\n${output}")
endif()

execute_process(COMMAND dpkg-deb --field ${packages} Package Version Depends
  OUTPUT_VARIABLE control COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND dpkg-deb --contents ${packages} OUTPUT_VARIABLE contents COMMAND_ERROR_IS_FATAL ANY)
message(STATUS "${control}")

set(missing)
foreach(dependency libqt6sql6-sqlite libqt6sql6-psql fonts-liberation2 fonts-dejavu-core fonts-dancingscript libqt6widgets6 libqt6multimedia6
    libqt6help6 libsodium23 qt6-translations-l10n)
  if(NOT control MATCHES "[:,] ${dependency}[ ,\n]")
    list(APPEND missing "Depends: ${dependency}")
  endif()
endforeach()
foreach(file "usr/bin/mirthel -> ../${PROGRAM_DIR}/Mirthel" usr/bin/mirthel-admin usr/${PROGRAM_DIR}/Mirthel
    usr/${PROGRAM_DIR}/mirthel-audio.so
    "usr/${PROGRAM_DIR}/libmxGraph.so.1 -> " usr/share/mirthel/mxhelp.qhc usr/share/mirthel/mxhelp.qch
    usr/share/mirthel/teacher.wav usr/share/mirthel/updscore.avi usr/share/applications/ usr/share/metainfo/
    usr/share/mirthel/translations/mirthel_es.qm usr/share/mirthel/es/teacher.wav usr/share/mirthel/es/upalevel.avi
    usr/share/mirthel/mxhelp_es.qhc usr/share/mirthel/mxhelp_es.qch
    usr/share/icons/hicolor/scalable/apps/ usr/share/doc/mirthel/changelog.Debian.gz)
  string(FIND "${contents}" " ./${file}" at)
  if(at EQUAL -1)
    list(APPEND missing "file ${file}")
  endif()
endforeach()
if(missing)
  list(JOIN missing "\n  " missing)
  message(FATAL_ERROR "The package lacks\n  ${missing}\n${control}\n${contents}")
endif()
