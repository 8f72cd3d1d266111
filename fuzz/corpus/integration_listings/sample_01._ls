SAINT V8.40A  integration listing
Input X,Y,Z spot spread (deg):  0.800  0.800  0.600
New (refined) XYZ spot spread:  0.812  0.790  0.611
Shutterless data: 1 frame per 0.5 deg
