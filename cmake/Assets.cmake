# Programs find their assets at ../share/morvane-viewer, in the build tree as in an installation. The icons were
# drawn from the SVG at each size.
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/share)
file(CREATE_LINK ${PROJECT_SOURCE_DIR}/assets ${PROJECT_BINARY_DIR}/share/morvane-viewer SYMBOLIC)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION share/morvane-viewer)
install(FILES ${PROJECT_SOURCE_DIR}/assets/desktop/morvane-viewer.desktop DESTINATION share/applications)
install(FILES ${PROJECT_SOURCE_DIR}/assets/desktop/morvane-viewer.svg DESTINATION share/icons/hicolor/scalable/apps)
foreach(size IN ITEMS 16 32 48 64 128 256 512)
    install(FILES ${PROJECT_SOURCE_DIR}/assets/desktop/morvane-viewer-${size}.png
        DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME morvane-viewer.png)
endforeach()
