include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(include_dir ${CMAKE_INSTALL_INCLUDEDIR}/Vis4QVR)
set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/Vis4QVR)

set_target_properties(Vis4QVR VEKHost PROPERTIES
    VERSION ${PROJECT_VERSION}
    SOVERSION ${PROJECT_VERSION_MAJOR}
    INSTALL_RPATH $ORIGIN)

install(TARGETS Vis4QVR VEKHost EXPORT Vis4QVR INCLUDES DESTINATION ${include_dir})
install(DIRECTORY interface/ host DESTINATION ${include_dir} FILES_MATCHING PATTERN *.h PATTERN detail EXCLUDE)

# The outside libraries are private to the host, so the exported targets are the whole package.
install(EXPORT Vis4QVR NAMESPACE Vis4QVR:: FILE Vis4QVRConfig.cmake DESTINATION ${package_dir})
write_basic_package_version_file(Vis4QVRConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/Vis4QVRConfigVersion.cmake DESTINATION ${package_dir})
