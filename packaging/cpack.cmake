# The Debian package "mirthel": everything the installation holds, with
# Depends worked out by dpkg-shlibdeps from the binaries, plus what Qt loads
# at run time as plugins or finds through fontconfig, which no binary names.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME mirthel)
set(CPACK_PACKAGE_CONTACT "The Mirthel developers <packages@mirthel.example.org>")
# First line the summary, then the long description (lines under 80 columns,
# an empty line between paragraphs).
file(READ ${CMAKE_CURRENT_SOURCE_DIR}/description.txt CPACK_DEBIAN_PACKAGE_DESCRIPTION)
set(CPACK_PACKAGE_INSTALL_DIRECTORY mirthel)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${MIRTHEL_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The SQL drivers (SQLite for the scores file and the help collection,
# PostgreSQL for a school's server) are Qt plugins; the fonts come through
# fontconfig, named in fonts/designfonts.h (Liberation Sans and Serif for the
# forms' MS Sans Serif, Arial and Times New Roman, DejaVu Sans for Tahoma,
# Dancing Script writes the names on certificates).
# Qt's own translations give the standard buttons and dialogs (OK, Cancel,
# the print preview, the help's search) the program's language.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6sql6-sqlite, libqt6sql6-psql, fonts-liberation2, fonts-dejavu-core, fonts-dancingscript, qt6-translations-l10n")
# A sound server for the spoken prompts (silent without one), Wayland
# sessions.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "pipewire-pulse | pulseaudio, qt6-wayland")
# pg_dump for a school's backups.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "postgresql-client")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
