# Makes \\server\share under wine: wine maps it to <prefix>/dosdevices/unc/server/share, here a
# link to the folder SHARE of the build.
file(MAKE_DIRECTORY ${SHARE} ${PREFIX}/dosdevices/unc/server)
file(CREATE_LINK ${SHARE} ${PREFIX}/dosdevices/unc/server/share SYMBOLIC)
