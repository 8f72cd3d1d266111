# SQUEEZE RESULTS (APPEND TO CIF)
loop_
  _platon_squeeze_void_nr
  _platon_squeeze_void_average_x
  _platon_squeeze_void_volume
  _platon_squeeze_void_count_electrons
   1  -0.012  0.250  412  98 ' '
