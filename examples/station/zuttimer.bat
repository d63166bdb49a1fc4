echo Polling the boss node 2:250/0 now
echo The mailer dials out to the boss node here
