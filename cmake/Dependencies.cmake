# Every third-party library is found here, once, and exposed as one target.
find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets PrintSupport Network Test)

find_library(QSCINTILLA_LIBRARY NAMES qscintilla2_qt6 REQUIRED)
# QScintilla ships no CMake package or pkg-config file for Qt 6; its headers
# live under the Qt 6 include folder.
get_target_property(_qt_core_includes Qt6::Core INTERFACE_INCLUDE_DIRECTORIES)
find_path(QSCINTILLA_INCLUDE_DIR Qsci/qsciscintilla.h
          HINTS ${_qt_core_includes} /usr/include/x86_64-linux-gnu/qt6 /usr/include/qt6
          PATH_SUFFIXES .. REQUIRED)

find_path(FIREBIRD_INCLUDE_DIR firebird/Interface.h REQUIRED)
find_library(FIREBIRD_CLIENT_LIBRARY NAMES fbclient REQUIRED)

# Each layer links only the third-party pieces it may use.
add_library(tarnwell_firebird INTERFACE)
target_include_directories(tarnwell_firebird SYSTEM INTERFACE ${FIREBIRD_INCLUDE_DIR})
target_link_libraries(tarnwell_firebird INTERFACE ${FIREBIRD_CLIENT_LIBRARY})

add_library(tarnwell_qscintilla INTERFACE)
target_include_directories(tarnwell_qscintilla SYSTEM INTERFACE ${QSCINTILLA_INCLUDE_DIR})
target_link_libraries(tarnwell_qscintilla INTERFACE Qt6::Widgets Qt6::PrintSupport
                      ${QSCINTILLA_LIBRARY})
