# The programs find their own data beside their executable (Platform::Environment::bundledDataDirectory):
# <the executable's directory>/../share/quillet holds resources/ (localisation tables, assets, quotes) and samples/
# (the sample container a host copies when no --container is given).
#
# Installed (`cmake --install BUILD --prefix P`): the hosts in P/bin, the data in P/share/quillet, a tree that runs
# wherever it is moved. The build tree has the same layout around the hosts in BUILD/Hosts (and the benchmarks and
# fuzz targets one directory below BUILD): BUILD/share/quillet links to the source tree's directories, so a build
# always runs its checkout's current data.
set(QUILLET_BINARY_DESTINATION bin)
set(QUILLET_DATA_DESTINATION share/quillet)
set(QUILLET_BUNDLED_DATA resources samples)

file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/${QUILLET_DATA_DESTINATION})
foreach(_data ${QUILLET_BUNDLED_DATA})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${_data} ${CMAKE_BINARY_DIR}/${QUILLET_DATA_DESTINATION}/${_data} SYMBOLIC)
    install(DIRECTORY ${CMAKE_SOURCE_DIR}/${_data} DESTINATION ${QUILLET_DATA_DESTINATION})
endforeach()
