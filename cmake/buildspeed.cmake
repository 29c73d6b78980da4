# A quick build: ccache when installed, unity builds, precompiled Qt headers.
#
# ccache keeps every compiled object keyed by its inputs, so that a second
# build of the same sources (another build folder, a clean checkout, CI on
# the same machine) compiles nothing again. Paths below the source folder
# are taken relative to it and the build folder is left out of the key, so
# that a checkout in another folder finds the same objects (their debug
# information then names the folder they were first built in). Objects
# built with a precompiled header are cached too: ccache is told that the
# header's macros and times may be trusted.
find_program(MIRTHEL_CCACHE ccache)
if(MIRTHEL_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env
    CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
    CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=true
    ${MIRTHEL_CCACHE})
  # clang stamps its precompiled headers with the time, which ccache would
  # take for a changed input.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    add_compile_options("SHELL:-Xclang -fno-pch-timestamp")
  endif()
endif()

# Unity builds compile a target's sources in batches, each batch one
# translation unit, so that the Qt headers are read once a batch. Off with
# -DCMAKE_UNITY_BUILD=OFF; the sources must then still build one by one.
if(NOT DEFINED CMAKE_UNITY_BUILD)
  set(CMAKE_UNITY_BUILD ON)
endif()
if(NOT DEFINED CMAKE_UNITY_BUILD_BATCH_SIZE)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE 8)
endif()

# The Qt headers most sources include, precompiled once per target
# (-DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON builds without them).
# mirthel_precompile(target PART...) takes the parts the target links:
#   CORE  Qt Core and the standard library; SQL  Qt SQL;
#   GUI   Qt GUI; WIDGETS  Qt Widgets; TEST  Qt Test.
set(MIRTHEL_PCH_CORE
  <QByteArray> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QList> <QObject>
  <QString> <QStringList> <QVariant>
  <algorithm> <functional> <memory> <optional> <vector>)
set(MIRTHEL_PCH_SQL <QSqlDatabase> <QSqlError> <QSqlQuery> <QSqlRecord>)
set(MIRTHEL_PCH_GUI <QColor> <QFont> <QImage> <QPainter>)
set(MIRTHEL_PCH_WIDGETS <QApplication> <QComboBox> <QDialog> <QLabel> <QLineEdit> <QPushButton> <QWidget>)
set(MIRTHEL_PCH_TEST <QSignalSpy> <QTemporaryDir> <QTest> <QtTest>)
function(mirthel_precompile target)
  set(headers "")
  foreach(part ${ARGN})
    list(APPEND headers ${MIRTHEL_PCH_${part}})
  endforeach()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()

# Precompiling is slow (a header of the Qt parts above takes a core 7 to 20
# seconds and weighs 150 to 300 MB), and the libraries have only a few unity
# batches each, so most targets take the precompiled header of a target
# below them instead of making their own:
# mirthel_precompile_from(target donor). The donor must link no more than
# the target does: the compiler takes a precompiled header only where every
# macro defined for it (QT_SQL_LIB and the like) is defined for the target
# too, and a header left out is a build that is slow again, so a header
# refused is an error (-Werror=invalid-pch). Where the two targets compile
# with different options (the checked build gives only some libraries
# coverage feedback for fuzzing), the target precompiles the donor's
# headers itself; that is decided once every target is complete.
function(mirthel_precompile_from target donor)
  set_property(GLOBAL APPEND PROPERTY MIRTHEL_PCH_SHARES "${target}>${donor}")
endfunction()
function(mirthel_resolve_precompiled_shares)
  get_property(shares GLOBAL PROPERTY MIRTHEL_PCH_SHARES)
  foreach(share ${shares})
    string(REPLACE ">" ";" pair "${share}")
    list(GET pair 0 target)
    list(GET pair 1 donor)
    get_target_property(target_options ${target} COMPILE_OPTIONS)
    get_target_property(donor_options ${donor} COMPILE_OPTIONS)
    if("${target_options}" STREQUAL "${donor_options}")
      target_precompile_headers(${target} REUSE_FROM ${donor})
      if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(${target} PRIVATE -Werror=invalid-pch)
      endif()
    else()
      get_target_property(headers ${donor} PRECOMPILE_HEADERS)
      target_precompile_headers(${target} PRIVATE ${headers})
    endif()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL mirthel_resolve_precompiled_shares)
