# cmake -DSOURCE_DIR=... -P PortableSources.cmake
# The library builds for other systems than this one, so its own code includes the standard library's
# headers and the host's alone. The C++ standard headers are bare names; the system's and the outside
# libraries' have a dot or a slash.
file(GLOB_RECURSE files ${SOURCE_DIR}/src/*.cpp ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/LocalInterfaces/*.h
     ${SOURCE_DIR}/interface/*.h)
foreach(file IN LISTS files)
    file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*<")
    foreach(include IN LISTS includes)
        if(include MATCHES "<[^>]*[./][^>]*>")
            file(RELATIVE_PATH name ${SOURCE_DIR} ${file})
            message(SEND_ERROR "${name}: ${include}")
        endif()
    endforeach()
endforeach()
