# Checks that includes run downwards through the program's floors:
#   base <- database <- engine <- forms <- mainwindow, dialogs, reports <- startup
# and that graph/ (the mxGraph library) includes nothing of the program.
# fonts/ (the header-only table of design fonts) lies under both and
# includes nothing but Qt Core.
# Run as a test:  cmake -DSOURCE_DIR=... -DQT_INCLUDE_ROOT=... -P layering.cmake
# QT_INCLUDE_ROOT is the folder holding QtCore/, QtWidgets/ and the others;
# without it only the <QtWidgets/...> form of widget headers is caught.
cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "layering.cmake: SOURCE_DIR not given")
endif()

# The program's top-level folders: the floors, the graph library, the tools,
# and the font table they share.
set(program_folders fonts base database engine forms mainwindow dialogs reports startup graph tools)

# Each floor with the folders it must not include from. Everything not
# listed may be included (its own floor and those below it, Qt, the
# standard library, the generated build settings).
set(above_fonts    base database engine forms mainwindow dialogs reports startup graph tools)
set(above_base     database engine forms mainwindow dialogs reports startup graph tools)
set(above_database engine forms mainwindow dialogs reports startup graph tools)
set(above_engine   forms mainwindow dialogs reports startup graph tools)
set(above_forms    mainwindow dialogs reports startup tools)
# Dialogs and reports lie side by side: neither reaches the main window; what
# a dialog needs of it goes through forms/mainwindowstate.h.
set(above_dialogs  mainwindow reports startup tools)
set(above_reports  mainwindow dialogs startup tools)
set(above_mainwindow startup tools)
set(above_startup  tools)
set(above_tools    forms mainwindow dialogs reports startup graph) # but for the widget-free parts below

# Qt modules a floor must not use: the widget-free floors none whose headers
# bring widgets (or depend on them); base links Qt Core alone.
set(widget_modules QtWidgets QtPrintSupport QtHelp QtMultimediaWidgets QtOpenGLWidgets QtUiTools)
set(banned_qt_fonts    QtGui ${widget_modules})
set(banned_qt_base     QtGui ${widget_modules})
set(banned_qt_database ${widget_modules})
set(banned_qt_engine   ${widget_modules})
# Widget-free parts of widget floors, libraries of their own that the setup
# tool links: they include no widgets and only widget-free code.
set(widget_free_parts "forms/formfont\\." "reports/layout/")
set(widget_free_targets "^(fonts|base|database|engine)/" "^forms/formfont\\.h$" "^reports/layout/")

set(violations "")

# The floor a quoted include names: resolved against the including file's
# folder first (same-folder and ../ includes), else rooted at the source dir.
function(include_target file name out)
  get_filename_component(dir "${file}" DIRECTORY)
  if(EXISTS "${dir}/${name}")
    get_filename_component(abs "${dir}/${name}" ABSOLUTE)
    file(RELATIVE_PATH rel "${SOURCE_DIR}" "${abs}")
  else()
    set(rel "${name}")
  endif()
  set(${out} "${rel}" PARENT_SCOPE)
endfunction()

# The Qt module of `modules` that a header belongs to, or "".
function(qt_module_of name modules out)
  set(found "")
  foreach(module ${modules})
    if(name MATCHES "^${module}/")
      set(found ${module})
    elseif(QT_INCLUDE_ROOT AND NOT name MATCHES "/" AND EXISTS "${QT_INCLUDE_ROOT}/${module}/${name}")
      set(found ${module})
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

foreach(floor ${program_folders})
  file(GLOB_RECURSE files "${SOURCE_DIR}/${floor}/*.h" "${SOURCE_DIR}/${floor}/*.cpp")
  foreach(file ${files})
    file(RELATIVE_PATH shown "${SOURCE_DIR}" "${file}")
    file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line ${lines})
      if(NOT line MATCHES "#[ \t]*include[ \t]*([<\"])([^>\"]+)[>\"]")
        continue()
      endif()
      set(quoted FALSE)
      if(CMAKE_MATCH_1 STREQUAL "\"")
        set(quoted TRUE)
      endif()
      set(name "${CMAKE_MATCH_2}")
      set(target "${name}")
      if(quoted)
        include_target("${file}" "${name}" target)
      endif()
      string(REGEX REPLACE "/.*" "" top "${target}")
      if(NOT target MATCHES "/")
        set(top "")
      endif()

      if(floor STREQUAL "graph")
        # Only its own files, the font table, Qt and the standard library.
        if((top IN_LIST program_folders AND NOT top MATCHES "^(graph|fonts)$")
           OR (quoted AND NOT target MATCHES "^(graph|fonts)/"))
          list(APPEND violations "${shown}: includes \"${name}\" (graph/ includes nothing of the program)")
        endif()
        continue()
      endif()

      set(free FALSE)
      foreach(t ${widget_free_targets})
        if(target MATCHES "${t}")
          set(free TRUE)
        endif()
      endforeach()
      # The tools use the widget-free parts of the forms and reports floors.
      if(top AND top IN_LIST above_${floor} AND NOT (floor STREQUAL "tools" AND free))
        list(APPEND violations "${shown}: includes \"${name}\" from ${top}/, a floor above ${floor}/")
      endif()
      set(part FALSE)
      foreach(p ${widget_free_parts})
        if(shown MATCHES "^${p}")
          set(part TRUE)
        endif()
      endforeach()
      if(part)
        qt_module_of("${name}" "${widget_modules}" module)
        if((NOT quoted AND module) OR (quoted AND top IN_LIST program_folders AND NOT free))
          list(APPEND violations "${shown}: includes \"${name}\" (this part stays free of widgets)")
        endif()
      endif()
      if(NOT quoted AND banned_qt_${floor})
        qt_module_of("${name}" "${banned_qt_${floor}}" module)
        if(module)
          list(APPEND violations "${shown}: includes <${name}> of ${module}, which ${floor}/ may not use")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

if(violations)
  list(LENGTH violations count)
  string(REPLACE ";" "\n  " listed "${violations}")
  message(FATAL_ERROR "${count} include(s) break the floors:\n  ${listed}")
endif()
message(STATUS "Includes run downwards through every floor.")
