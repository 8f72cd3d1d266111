Total spots predicted:   1200
Spots outside resolution limit:   12 *
% which spanned more than 1 frame:  40.2
Global Sums for Filtering Based on Spot Shape
Number of spots read:  1100
Twin Law
  (rows)
   -1.000  0.000  0.000
    0.000 -1.000  0.000
    0.500  0.000  1.000
SAINT V8.38A  integration
Old XYZ spot size:  1 2 3
New XYZ spot size: 7 8 9
