# The libraries below src/, in the one direction their dependencies point: each may use the
# ones before it, never one after it. The build (CMakeLists.txt) and the include-order check
# (include_order.cmake) both take the chain from here.
set(TV_LIBRARY_ORDER platform common shell printing settings ledger entry reports relations invoicing
                     banking budget members annual)
