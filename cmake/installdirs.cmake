# Where an installation puts things, the Debian way (prefix /usr):
#   lib/mirthel/      the program and its private graph library, which the
#                     program finds through its RUNPATH ($ORIGIN)
#   bin/mirthel       a link to the program; bin/mirthel-admin, the setup tool
#   share/mirthel/    media and the help collection: the program looks there,
#                     relative to its own folder, when that folder holds no
#                     help collection (a build tree keeps them beside it)
#   share/applications, share/metainfo, share/icons/hicolor: desktop entry,
#                     AppStream metadata, icon
include(GNUInstallDirs)
set(MIRTHEL_INSTALL_PROGRAMDIR ${CMAKE_INSTALL_LIBDIR}/mirthel)
set(MIRTHEL_INSTALL_FULL_PROGRAMDIR ${CMAKE_INSTALL_FULL_LIBDIR}/mirthel)
set(MIRTHEL_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/mirthel)
# The data folder as seen from the program's folder ("../../share/mirthel"),
# so that an installation works under any prefix or unpacked anywhere.
file(RELATIVE_PATH MIRTHEL_DATA_FROM_PROGRAM
  ${MIRTHEL_INSTALL_FULL_PROGRAMDIR} ${CMAKE_INSTALL_FULL_DATADIR}/mirthel)
